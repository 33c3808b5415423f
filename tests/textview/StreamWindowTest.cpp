#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "ViewDesk.h"
#include "textview/StreamTextSource.h"
#include "textview/TextWindow.h"
#include "tv/BackgroundWork.h"
#include "tv/Keys.h"

namespace textview {
namespace {

using namespace tv;

// A text window over a pipe whose writing end the test holds.
struct StreamDesk : viewer_testing::ViewDesk {
  host::dos::UniqueFd writeEnd;
  TTextWindow* window = nullptr;

  StreamDesk() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    writeEnd = host::dos::UniqueFd(fds[1]);
    auto spool = host::dos::StreamSpool::Open(host::dos::UniqueFd(fds[0]), dir.Path());
    if (!spool) return;
    window = TProgram::deskTop->insert(
        std::make_unique<TTextWindow>("(Standardeingabe)", std::make_unique<TStreamTextSource>(std::move(*spool))));
    app->paint();
  }
  void Write(const std::string& bytes) {
    ASSERT_EQ(::write(writeEnd.Get(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Runs the loop's work until none is due; false when it would not stop.
  static bool RunUntilIdle() {
    for (int slices = 0; slices < 1000; ++slices)
      if (!RunBackgroundWork()) return true;
    return false;
  }
  void Press(ushort keyCode) {
    TEvent key;
    key.what = evKeyDown;
    key.keyDown.keyCode = keyCode;
    window->handleEvent(key);
  }
};

// Ctrl-PgDn reads a stream on while it has data, and waits for more on the stream and
// the keyboard together: Esc typed while the writer is silent ends the wait.
TEST(StreamWindow, CtrlPgDnReadsOnUntilTheStreamFallsSilentAndEscIsTyped) {
  StreamDesk d;
  ASSERT_TRUE(d.window);
  std::string lines;  // within a pipe's buffer
  for (int i = 0; i < 5000; ++i) lines += "Zeile " + std::to_string(i) + "\n";
  d.Write(lines);
  int waits = 0;
  d.screen.whenIdle([&] {
    ++waits;
    d.screen.key(kbEsc);
  });
  d.Press(kbCtrlPgDn);
  EXPECT_EQ(waits, 1) << "the keyboard was asked only once the stream fell silent";
  EXPECT_EQ(viewer_testing::StartOf(d.interiorRow(20), "Zeile 4999"), "Zeile 4999");
  EXPECT_EQ(TProgram::deskTop->current, d.window);
}

// Counted as far as it has come, a silent stream leaves the loop nothing to do but wait
// on its descriptor; data and the stream's end wake the counting again.
TEST(StreamWindow, ASilentStreamLeavesTheLoopWaitingOnItsDescriptor) {
  StreamDesk d;
  ASSERT_TRUE(d.window);
  d.Write("eins\n");
  ASSERT_TRUE(d.RunUntilIdle());
  EXPECT_FALSE(BackgroundTasksDue());
  EXPECT_EQ(BackgroundDescriptors().size(), 1u);
  d.Write("zwei\n");
  ASSERT_TRUE(d.RunUntilIdle());
  EXPECT_EQ(viewer_testing::StartOf(d.interiorRow(1), "zwei"), "zwei");
  EXPECT_FALSE(d.window->Scroller->Lines->Counted());
  d.writeEnd = host::dos::UniqueFd();
  ASSERT_TRUE(d.RunUntilIdle());
  EXPECT_TRUE(d.window->Scroller->Lines->Counted()) << "the end ends the counting";
  EXPECT_TRUE(BackgroundDescriptors().empty());
}

}  // namespace
}  // namespace textview
