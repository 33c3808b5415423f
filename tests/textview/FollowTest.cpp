#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>

#include <gtest/gtest.h>

#include "ViewDesk.h"
#include "services/ViewCommands.h"
#include "textview/StreamTextSource.h"
#include "textview/TextWindow.h"
#include "tv/BackgroundWork.h"
#include "tv/Keys.h"

namespace textview {
namespace {

using namespace tv;
using viewer_testing::StartOf;

std::string Lines(int from, int to) {
  std::string text;
  for (int i = from; i < to; ++i) text += "Zeile " + std::to_string(i) + "\n";
  return text;
}

struct FollowDesk : viewer_testing::ViewDesk {
  TTextWindow* window = nullptr;

  TTextWindow* Show(std::unique_ptr<TTextWindow> made) {
    window = TProgram::deskTop->insert(std::move(made));
    app->paint();
    return window;
  }
  void Open(const std::string& name, const std::string& text) {
    Show(std::make_unique<TTextWindow>(write(name, text)));
  }
  void Follow() {
    TEvent command;
    command.what = evCommand;
    command.message.command = services::cmFollowEnd;
    window->handleEvent(command);
  }
  void Append(const std::string& name, const std::string& text) { std::ofstream(dir / name, std::ios::app) << text; }
  void Press(ushort keyCode, char32_t text = 0) {
    TEvent key;
    key.what = evKeyDown;
    key.keyDown.keyCode = keyCode;
    key.keyDown.text = text;
    window->handleEvent(key);
  }
  // Runs what the loop would run until nothing is due; false when it would not stop.
  static bool RunUntilIdle() {
    for (int slices = 0; slices < 1000; ++slices)
      if (!RunBackgroundWork()) return true;
    return false;
  }
  std::string LastRow() { return interiorRow(20); }
  std::string Title() { return row(1); }
};

// Whatever happens to the file, the view shows its end as it stands now.
TEST(Follow, TheViewShowsTheEndOfTheFileAsItChanges) {
  const struct {
    const char* what;
    std::string before;
    void (*change)(FollowDesk&);
    const char* lastRow;
  } cases[] = {
      {"appended", Lines(0, 100), [](FollowDesk& d) { d.Append("log", Lines(100, 103)); }, "Zeile 102"},
      {"appended to a long text not yet counted", Lines(0, 200000),
       [](FollowDesk& d) { d.Append("log", Lines(200000, 200002)); }, "Zeile 200001"},
      {"truncated and written again", Lines(0, 100), [](FollowDesk& d) { d.dir.WriteFile("log", Lines(0, 30)); },
       "Zeile 29"},
      {"rotated: moved away, a new file under the name", Lines(0, 100),
       [](FollowDesk& d) {
         ASSERT_EQ(std::rename((d.dir / "log").c_str(), (d.dir / "log.1").c_str()), 0);
         d.dir.WriteFile("log", Lines(500, 530));
       },
       "Zeile 529"},
      {"replaced by rename", Lines(0, 100),
       [](FollowDesk& d) {
         d.dir.WriteFile("log.neu", Lines(700, 800));
         ASSERT_EQ(std::rename((d.dir / "log.neu").c_str(), (d.dir / "log").c_str()), 0);
       },
       "Zeile 799"},
  };
  for (const auto& c : cases) {
    FollowDesk d;
    d.Open("log", c.before);
    d.Follow();
    ASSERT_TRUE(d.window->Scroller->Following()) << c.what;
    c.change(d);
    ASSERT_TRUE(d.RunUntilIdle()) << c.what;
    EXPECT_EQ(StartOf(d.LastRow(), c.lastRow + std::string(" ")), c.lastRow + std::string(" ")) << c.what;
  }
}

// Wrapped, the view follows by rows: a long line appended shows to its last row.
TEST(Follow, AWrappedViewShowsTheLastRowOfTheLineAppended) {
  FollowDesk d;
  d.Open("log", Lines(0, 100));
  d.window->Scroller->SetWrapping(true);
  d.Follow();
  d.Append("log", std::string(78 * 3, 'x') + "Ende\n");
  ASSERT_TRUE(d.RunUntilIdle());
  EXPECT_EQ(StartOf(d.LastRow(), "Ende "), "Ende ");
  EXPECT_EQ(StartOf(d.interiorRow(17), std::string(78, 'x')), std::string(78, 'x')) << "its first row above";
}

// A rotated file is followed under its name: the new file's lines come, the old one's
// no longer do; the new one is read from its start.
TEST(Follow, ARotatedFileIsFollowedUnderItsName) {
  FollowDesk d;
  d.Open("log", Lines(0, 100));
  d.Follow();
  ASSERT_EQ(std::rename((d.dir / "log").c_str(), (d.dir / "log.1").c_str()), 0);
  d.dir.WriteFile("log", "neu 0\n");
  ASSERT_TRUE(d.RunUntilIdle());
  EXPECT_EQ(d.window->Scroller->Lines->Count(), 1u);
  EXPECT_EQ(StartOf(d.interiorRow(0), "neu 0 "), "neu 0 ");
  d.Append("log.1", "alt\n");
  d.Append("log", "neu 1\n");
  ASSERT_TRUE(d.RunUntilIdle());
  EXPECT_EQ(d.window->Scroller->Lines->Count(), 2u);
  EXPECT_EQ(StartOf(d.interiorRow(1), "neu 1 "), "neu 1 ");
}

// Following a silent file leaves the loop nothing to do and nothing to wake it: it
// would wait for input without a timeout, on descriptors none of which is ready.
TEST(Follow, ASilentFileWakesNothing) {
  FollowDesk d;
  d.Open("log", Lines(0, 100));
  d.Follow();
  ASSERT_TRUE(d.RunUntilIdle());
  EXPECT_FALSE(BackgroundTasksDue());
  std::vector<pollfd> watched = BackgroundDescriptors();
  ASSERT_EQ(watched.size(), 1u) << "the file's watch";
  EXPECT_EQ(::poll(watched.data(), watched.size(), 0), 0);
  d.screen.whenIdle([&] { d.screen.key(kbEsc); });
  TEvent event;
  d.app->getEvent(event);
  EXPECT_EQ(d.screen.input().lastWait(), std::chrono::milliseconds::max());
}

// Any key ends following and does nothing else (q would close the window); the title
// says while it lasts.
TEST(Follow, AnyKeyEndsFollowing) {
  FollowDesk d;
  d.Open("log", Lines(0, 100));
  d.Follow();
  EXPECT_NE(d.Title().find("log – verfolgt"), std::string::npos) << d.Title();
  d.Press(kbNoKey, U'q');
  EXPECT_FALSE(d.window->Scroller->Following());
  EXPECT_EQ(d.Title().find("verfolgt"), std::string::npos) << d.Title();
  EXPECT_EQ(TProgram::deskTop->current, d.window);
  d.Append("log", Lines(100, 110));
  ASSERT_TRUE(d.RunUntilIdle());
  EXPECT_EQ(StartOf(d.LastRow(), "Zeile 99 "), "Zeile 99 ");
  EXPECT_TRUE(BackgroundDescriptors().empty()) << "the watch is gone";
}

// A stream's lines come with its data, and the view goes with them.
TEST(Follow, AStreamIsFollowedAsItsDataArrives) {
  FollowDesk d;
  int fds[2];
  ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
  const host::dos::UniqueFd writeEnd(fds[1]);
  auto spool = host::dos::StreamSpool::Open(host::dos::UniqueFd(fds[0]), d.dir.Path());
  ASSERT_TRUE(spool);
  d.Show(std::make_unique<TTextWindow>("(Standardeingabe)", std::make_unique<TStreamTextSource>(std::move(*spool))));
  d.Follow();
  ASSERT_TRUE(d.window->Scroller->Following());
  for (const auto& [from, to] : {std::pair{0, 10}, std::pair{10, 60}, std::pair{60, 61}}) {
    const std::string text = Lines(from, to);
    ASSERT_EQ(::write(writeEnd.Get(), text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ASSERT_TRUE(d.RunUntilIdle());
    const std::string last = "Zeile " + std::to_string(to - 1) + " ";
    const int row = std::min(to, 21) - 1;
    EXPECT_EQ(StartOf(d.interiorRow(row), last), last) << to;
  }
}

TEST(Follow, AFileThatCannotBeWatchedIsTold) {
  FollowDesk d;
  d.dir.MakeDir("weg");
  d.Open("weg/log", Lines(0, 10));
  ASSERT_EQ(unlink((d.dir / "weg/log").c_str()), 0);
  ASSERT_EQ(rmdir((d.dir / "weg").c_str()), 0);
  d.answerDialogs();
  d.Follow();
  EXPECT_FALSE(d.window->Scroller->Following());
  ASSERT_EQ(d.messages.size(), 1u);
  EXPECT_NE(d.messages[0].find("nicht verfolgen"), std::string::npos) << d.messages[0];
}

}  // namespace
}  // namespace textview
