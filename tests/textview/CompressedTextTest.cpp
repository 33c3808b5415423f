// Text windows over compressed files: whatever their names, they show the text.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include "CompressedBy.h"
#include "ViewDesk.h"
#include "search/SearchRequest.h"
#include "textview/DecodedTextSource.h"
#include "textview/TextWindow.h"
#include "tv/BackgroundWork.h"
#include "tv/Dialog.h"
#include "tv/Keys.h"

using namespace tv;
using decompress_testing::CompressedBy;
using decompress_testing::NumberedText;
using textview::TTextScroller;
using textview::TTextWindow;
using viewer_testing::ViewDesk;

namespace {

struct CompressedDesk : ViewDesk {
  TTextWindow* window = nullptr;
  TTextScroller* scroller = nullptr;

  void open(const std::string& name, const std::string& bytes) {
    window = TProgram::deskTop->insert(std::make_unique<TTextWindow>(write(name, bytes)));
    window->forEach([&](TView* v) {
      if (auto* s = dynamic_cast<TTextScroller*>(v)) scroller = s;
    });
    app->paint();
  }
  // Runs the loop's work until every line is counted (a thread may still be decoding).
  void countAll() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!scroller->Lines->Counted() && std::chrono::steady_clock::now() < deadline) {
      if (!RunBackgroundWork()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(scroller->Lines->Counted());
    while (RunBackgroundWork()) {
    }
    app->paint();
  }
  // A wait for data (a decoding thread's) takes a moment where the terminal has no key;
  // a message box is answered, and counted.
  void waitWhenIdle() {
    screen.whenIdle([this] {
      auto* dialog = dynamic_cast<TDialog*>(TProgram::deskTop->current);
      if (dialog && dialog->getState(sfModal)) {
        messages.push_back("Meldung");
        screen.key(kbEnter);
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      waitWhenIdle();
    });
  }
  std::string textRow(int y) { return row(2 + y, 1); }
  void press(ushort keyCode) {
    TEvent key;
    key.what = evKeyDown;
    key.keyDown.keyCode = keyCode;
    window->handleEvent(key);
    app->paint();
  }
};

std::string LineOf(int n) { return NumberedText(1, n).substr(0, 20); }

TEST(CompressedText, EachFormatOpensAsItsTextWhateverItsName) {
  const std::string text = NumberedText(50000);
  const char* const commands[] = {"gzip -c", "bzip2 -c", "xz -c", "xz --format=lzma -c", "zstd -q -c", "lz4 -q -c",
                                  "compress -c -f"};
  for (const char* command : commands) {
    SCOPED_TRACE(command);
    CompressedDesk d;
    d.open("bericht.txt", CompressedBy(command, text));
    d.countAll();
    EXPECT_EQ(d.scroller->Lines->Count(), 50000u);
    EXPECT_EQ(d.textRow(0).substr(0, 20), LineOf(0));
    d.press(kbCtrlPgDn);
    EXPECT_EQ(d.textRow(20).substr(0, 20), LineOf(49999));
  }
  // And a text named as compressed is shown as it is.
  CompressedDesk plain;
  plain.open("nicht.gz", text);
  EXPECT_EQ(plain.textRow(0).substr(0, 20), LineOf(0));
}

TEST(CompressedText, GoingToAnyLineOfAMultiMemberGzipFileShowsThatLine) {
  // Members of a few MiB each: access points lie in each, and going back inflates again.
  std::string data;
  int lines = 0;
  for (const int count : {150000, 3, 200000}) {
    data += CompressedBy("gzip -c", NumberedText(count, lines));
    lines += count;
  }
  CompressedDesk d;
  d.open("gross.log", data);
  d.countAll();
  ASSERT_EQ(d.scroller->Lines->Count(), static_cast<std::uint64_t>(lines));
  std::mt19937 random(7);
  for (int k = 0; k < 20; ++k) {
    const int line = static_cast<int>(random() % (lines - 30));
    d.scroller->GoTo(std::to_string(line + 1));
    d.app->paint();
    ASSERT_EQ(d.textRow(0).substr(0, 20), LineOf(line)) << "line " << line + 1;
  }
}

TEST(CompressedText, SearchAndGoToReachPastWhatIsDecompressedYet) {
  const std::string text = NumberedText(100000);
  for (const char* command : {"gzip -c", "xz -1 -c"}) {
    SCOPED_TRACE(command);
    CompressedDesk d;
    d.waitWhenIdle();
    d.open("spaeter.txt", CompressedBy(command, text));
    search::TSearchRequest request;
    request.text = "Zeile 99990 ";
    d.scroller->Find(request);
    EXPECT_TRUE(d.messages.empty());
    ASSERT_TRUE(d.scroller->Match);
    EXPECT_EQ(d.scroller->Match->line, 99990u);
    d.scroller->GoTo("50001");
    d.app->paint();
    EXPECT_EQ(d.textRow(0).substr(0, 20), LineOf(50000));
  }
}

TEST(CompressedText, ACorruptMemberShowsTheTextBeforeItThenSaysSo) {
  const std::string first = NumberedText(1000);
  std::string corrupt = CompressedBy("gzip -c", NumberedText(1000, 1000));
  for (std::size_t k = 10; k < 20; ++k) corrupt[k] = '\xFF';
  CompressedDesk d;
  d.answerDialogs();
  d.open("kaputt.txt.gz", CompressedBy("gzip -c", first) + corrupt + CompressedBy("gzip -c", NumberedText(5, 2000)));
  d.countAll();
  ASSERT_EQ(d.messages.size(), 1u);
  EXPECT_EQ(d.messages[0], "Die Daten der Datei " + (d.dir / "kaputt.txt.gz") +
                               " sind beschädigt: gezeigt wird der Text bis zur beschädigten Stelle.");
  EXPECT_EQ(d.scroller->Lines->Count(), 1000u);
  d.press(kbCtrlPgDn);
  EXPECT_EQ(d.textRow(20).substr(0, 20), LineOf(999));
  // A second reader of the file (a filter's) meets the damage too, and says nothing more.
  std::unique_ptr<textview::TTextSource> twin = d.scroller->Lines->Source().Twin();
  ASSERT_TRUE(twin);
  twin->Want(std::uint64_t{1} << 30);
  while (!twin->Complete()) twin->Refresh();
  while (RunBackgroundWork()) {
  }
  EXPECT_EQ(twin->Size(), d.scroller->Lines->Source().Size());
  EXPECT_EQ(d.messages.size(), 1u);
}

TEST(CompressedText, DataCutShortShowsTheTextBeforeThenSaysSo) {
  const std::string text = NumberedText(50000);
  for (const char* command : {"gzip -c", "xz -c", "zstd -q -c"}) {
    SCOPED_TRACE(command);
    const std::string data = CompressedBy(command, text);
    CompressedDesk d;
    d.answerDialogs();
    d.open("abgerissen.log", data.substr(0, data.size() / 2));
    d.countAll();
    ASSERT_EQ(d.messages.size(), 1u);
    EXPECT_EQ(d.messages[0], "Die Daten der Datei " + (d.dir / "abgerissen.log") +
                                 " sind beschädigt: gezeigt wird der Text bis zur beschädigten Stelle.");
    const std::uint64_t lines = d.scroller->Lines->Count();
    EXPECT_GT(lines, 1000u);
    EXPECT_LT(lines, 50000u);
    // The last line may be cut; the one before is whole.
    d.press(kbCtrlPgDn);
    EXPECT_EQ(d.textRow(19).substr(0, 20), LineOf(static_cast<int>(lines) - 2));
  }
}

// Standard input goes through the decoding thread: what arrives there wakes a wait on
// the source's descriptor, as a pipe's would (Ctrl-PgDn waits so).
TEST(CompressedText, InputThatArrivesLateWakesAWaitForIt) {
  int ends[2];
  ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
  host::dos::UniqueFd writeEnd(ends[1]);
  auto source = textview::TDecodedTextSource::Open(host::dos::UniqueFd(ends[0]), "der Standardeingabe");
  ASSERT_TRUE(source);
  source->Want(1 << 20);
  EXPECT_FALSE(source->Refresh());
  ASSERT_EQ(write(writeEnd.Get(), "spät\n", 6), 6);
  writeEnd = host::dos::UniqueFd();
  // Plain input passes when its end shows it is none of the formats.
  for (int waits = 0; waits < 10 && !source->Complete(); ++waits) {
    pollfd arrival{source->ArrivalDescriptor(), POLLIN, 0};
    ASSERT_EQ(poll(&arrival, 1, 2000), 1);
    source->Refresh();
  }
  EXPECT_TRUE(source->Complete());
  std::string text(16, '\0');
  text.resize(source->ReadAt(0, text));
  EXPECT_EQ(text, "spät\n");
}

}  // namespace
