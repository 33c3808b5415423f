/*
 * Tests the hex window and its scroller against rows built independently of them. HexDesk writes a
 * file and opens a window on it, a test then moves the scroll bars, sends a key or resizes, and
 * the rows read back from the screen are compared with those of ExpectedRow or xxd. Beside the
 * text, the tests check the scroller's buffer fields, which must cover the visible bytes after
 * each move. Further cases cover refused files, a short heap, failing reads and a long title.
 */
#include "hexview/HexScroller.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>

#include "HexDesk.h"
#include "HexRows.h"
#include "ViewDesk.h"
#include "hexview/HexWindow.h"
#include "tv/HeapBudget.h"
#include "tv/Keys.h"
#include "tv/ScrollBar.h"

using namespace tv;
using hex_testing::ExpectedRow;
using viewer_testing::StartOf;
using hex_testing::HexDesk;

namespace {

constexpr const char* kOpenFailed = "FEHLER: Datei konnte nicht geöffnet werden!";

// A byte that depends on its offset, so every row of a large file differs.
char PatternByte(std::size_t i) { return static_cast<char>((i * 131 + i / 4096) & 0xFF); }

// A shorter pattern is a prefix of a longer one, so Pattern(20).substr(16) is also what a larger
// pattern file holds at offset 16.
std::string Pattern(std::size_t length) {
  std::string bytes(length, '\0');
  for (std::size_t i = 0; i < length; ++i) bytes[i] = PatternByte(i);
  return bytes;
}

// Every row on screen equals the expected one for its offset.
void ExpectRowsFrom(HexDesk& d, const THexScroller* s, const std::vector<std::string>& expected) {
  const std::vector<std::string> rows = d.dumpRows(s);
  // TopPos is a byte offset, so dividing by 16 gives the index of the top row whatever the scale.
  const int first = s->TopPos / 16;
  for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
    const auto n = static_cast<std::size_t>(first + y);
    // Rows past the end of the file still show their running offset, with blanks in place of
    // bytes.
    const std::string want = n < expected.size() ? expected[n] : ExpectedRow(static_cast<unsigned>(n * 16), "");
    // ASSERT leaves only this helper; a loop in the calling test goes on to its next step.
    ASSERT_EQ(StartOf(rows[y], want), want) << "row " << y << " at top " << s->TopPos;
  }
}

// The buffer holds the bytes from BufStart up to, but not including, BufEnd, and the visible range
// from TopPos to EndPos must lie inside it. One step of the vertical bar is 16 * Scale bytes: at
// scale 2, delta.y = 1 puts TopPos at 32.
void ExpectInvariants(const THexScroller* s) {
  EXPECT_LE(s->BufStart, s->TopPos);
  EXPECT_LT(s->EndPos, s->BufEnd);
  EXPECT_LE(s->BufEnd - s->BufStart, s->BufSize);
  EXPECT_EQ(s->TopPos, 16 * s->Scale * s->delta.y);
}

TEST(HexWindow, ShowsTheFirstSixteenLettersAsTheRowLayoutSays) {
  HexDesk d;
  THexWindow* w = d.open(d.write("ap.bin", "ABCDEFGHIJKLMNOP"));
  ASSERT_NE(w, nullptr);
  // A row takes 5 + 2 + 48 + 6 + 1 + 16 = 78 columns, just the width of the view, so the scroll
  // bar's arrow follows the last glyph directly.
  EXPECT_EQ(d.row(2, 1), "00000  41 42 43 44 │ 45 46 47 48 │ 49 4A 4B 4C │ 4D 4E 4F 50  ABCDEFGHIJKLMNOP▲");
  EXPECT_EQ(w->title, "Hexadezimal: " + (d.dir / "ap.bin"));
  EXPECT_TRUE(w->options & ofTileable);
  THexScroller* s = d.scrollerOf(w);
  EXPECT_EQ(s->size, (TPoint{78, 21}));
  EXPECT_EQ(s->growMode, gfGrowHiX | gfGrowHiY);
  // A file smaller than 8192 bytes gets a buffer of its own length.
  EXPECT_EQ(s->BufSize, 16);
}

TEST(HexWindow, TwentyBytesInTwentyOneRows) {
  HexDesk d;
  THexScroller* s = d.scrollerOf(d.open(d.write("20.bin", Pattern(20))));
  const std::vector<std::string> rows = d.dumpRows(s);
  ASSERT_EQ(rows.size(), 21u);
  EXPECT_EQ(StartOf(rows[0], ExpectedRow(0, Pattern(16))), ExpectedRow(0, Pattern(16)));
  EXPECT_EQ(StartOf(rows[1], ExpectedRow(16, Pattern(20).substr(16))), ExpectedRow(16, Pattern(20).substr(16)));
  for (int y = 2; y < 21; ++y) {
    const std::string blank = ExpectedRow(16 * y, "");
    EXPECT_EQ(StartOf(rows[y], blank), blank) << y;
  }
  // The last of the 21 rows has the index 20, and 20 * 16 = 320 is 0x140.
  EXPECT_EQ(StartOf(rows[20], "00140  "), "00140  ");
  EXPECT_EQ(s->RowCount, 2);
  // Two rows fit into 21, so the range is zero and not negative.
  EXPECT_EQ(s->vScrollBar->maxVal, 0);
}

TEST(HexWindow, ControlBytesShowTheirGlyphs) {
  HexDesk d;
  // The length is passed because the text starts with a zero byte, at which a plain C string would
  // end. The glyphs begin at screen column 63, after the frame and 62 columns of offset and pairs.
  d.open(d.write("c.bin", std::string("\x00\x0D\x0A\x1A\xFF", 5)));
  EXPECT_EQ(StartOf(d.row(2, 63), " ♪◙→\u00A0 "), " ♪◙→\u00A0 ");
}

TEST(HexWindow, EveryRowOfARandomFileScrolledDownAndUpMatchesXxd) {
  HexDesk d;
  // The fixed seed gives the same bytes on each run, so a failing row can be found again.
  std::mt19937 random(20000);
  std::string bytes(20000, '\0');
  for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
  const std::string path = d.write("random.bin", bytes);
  const std::vector<std::string> expected = hex_testing::XxdRows(path);
  ASSERT_EQ(expected.size(), 1250u);
  THexScroller* s = d.scrollerOf(d.open(path));
  TScrollBar* bar = s->vScrollBar;
  // 20000 bytes make 1250 rows, of which the last 21 fill the view at the end of the range.
  ASSERT_EQ(bar->maxVal, 1250 - 21);
  for (int step = 0; step <= bar->maxVal; ++step) {
    bar->setValue(step);
    ExpectInvariants(s);
    ExpectRowsFrom(d, s, expected);
  }
  // Going up is tested separately because the buffer must then be refilled for bytes before
  // BufStart, not after BufEnd.
  for (int step = bar->maxVal; step >= 0; --step) {
    bar->setValue(step);
    ExpectInvariants(s);
    ExpectRowsFrom(d, s, expected);
  }
}

// The first block ends one byte short of the file. The 8193 bytes make 513 rows, so the range ends
// at 492 and the top at 7872; the last row, at 8192, can be shown only after another read, which
// moves BufEnd to 8193.
TEST(HexWindow, TheLastByteOfAFileOneLongerThanTheBufferIsRead) {
  HexDesk d;
  THexScroller* s = d.scrollerOf(d.open(d.write("8193.bin", Pattern(8193))));
  EXPECT_EQ(s->BufSize, 8192);
  EXPECT_EQ(s->BufEnd, 8192);
  s->vScrollBar->setValue(s->vScrollBar->maxVal);
  const std::vector<std::string> rows = d.dumpRows(s);
  const std::string last = ExpectedRow(0x2000, Pattern(8193).substr(0x2000));
  EXPECT_EQ(StartOf(rows.back(), last), last);
  EXPECT_EQ(s->BufEnd, 8193);
  ExpectInvariants(s);
}

TEST(HexWindow, MovingUpOneRowFromARefilledBlockReadsFromTheNewTopRow) {
  HexDesk d;
  THexScroller* s = d.scrollerOf(d.open(d.write("p.bin", Pattern(20000))));
  TScrollBar* bar = s->vScrollBar;
  // The view's 21 rows pass the end of the first block at top row 492.
  bar->setValue(491);
  EXPECT_EQ(s->BufStart, 0);
  const std::uint64_t reads = s->BlockReads;
  bar->setValue(492);
  EXPECT_EQ(s->BufStart, 492 * 16);
  EXPECT_EQ(s->BlockReads, reads + 1);
  // Row 491 lies just before the block that now starts at row 492, so one more read is due.
  bar->setValue(491);
  EXPECT_EQ(s->BufStart, 491 * 16);
  EXPECT_EQ(s->BlockReads, reads + 2);
  ExpectInvariants(s);
}

// A file length with the scale and RowCount it must lead to. RowCount counts steps of 16 * scale
// bytes, rounded up: 524289 bytes at scale 2 give 16384 full steps of 32 and one more for the last
// byte.
struct SizeCase {
  std::int32_t length;
  std::uint8_t scale;
  std::uint16_t rowCount;
};

class HexSizes : public ::testing::TestWithParam<SizeCase> {};

// The vertical range ends at RowCount - height (scale 1) or RowCount - height div 2
// (scale 2), and there the file's last row is on screen, at odd and even heights and
// after a resize.
TEST_P(HexSizes, ScaleRowCountRangeAndTheLastRowOnScreen) {
  const SizeCase& c = GetParam();
  HexDesk d;
  const std::string bytes = Pattern(static_cast<std::size_t>(c.length));
  const std::string path = d.write("big.bin", bytes);
  // Rounds the last byte's offset down to its row: length 524288 gives 524272, length 524289 gives
  // 524288.
  const std::int32_t lastRow = (c.length - 1) / 16 * 16;
  const std::string lastText = ExpectedRow(static_cast<unsigned>(lastRow), bytes.substr(lastRow));
  // A screen row shows 16 bytes at either scale, so at scale 2 two rows make one step. For 16385
  // steps and height 5 the maximum is 16385 - 2 = 16383, which puts the top at 524256 and the row
  // at 524288 third on screen.
  const auto expectedMax = [&](int height) { return c.rowCount - (c.scale == 1 ? height : height / 2); };
  for (int height : {4, 5, 20, 21}) {
    THexWindow* w = d.open(path, height);
    THexScroller* s = d.scrollerOf(w);
    ASSERT_NE(s, nullptr);
    const auto lastRowShown = [&] {
      const std::vector<std::string> rows = d.dumpRows(s);
      // The text includes the offset, so it can match no other row; a count of 1 means the last
      // row is on screen.
      return std::count_if(rows.begin(), rows.end(), [&](const std::string& r) { return StartOf(r, lastText) == lastText; }) == 1;
    };
    EXPECT_EQ(s->Scale, c.scale);
    EXPECT_EQ(s->RowCount, c.rowCount);
    EXPECT_EQ(s->BufSize, 8192);
    EXPECT_EQ(s->vScrollBar->maxVal, expectedMax(height)) << height;
    s->vScrollBar->setValue(s->vScrollBar->maxVal);
    ExpectInvariants(s);
    EXPECT_TRUE(lastRowShown()) << "height " << height;
    // Resized from an odd to an even height or back: the range follows at once; at scale 2
    // the end stays on screen.
    const int resized = height ^ 1;
    // The two extra lines are the window's frame, as a view of 21 rows sits in a window of 23.
    w->changeBounds(TRect(0, 0, 80, resized + 2));
    EXPECT_EQ(s->vScrollBar->maxVal, expectedMax(resized));
    // At scale 2 the heights 4 and 5 both halve to 2, so the maximum does not change and the end
    // stays in view. At scale 1, going from 5 to 4 raises the maximum by one.
    if (c.scale == 2) {
      EXPECT_TRUE(lastRowShown()) << "resized at the end from " << height;
    }
    w->changeBounds(TRect(0, 0, 80, height + 2));
    // The same resize again, now starting from the top of the file, where the range must follow as
    // well.
    s->vScrollBar->setValue(0);
    w->changeBounds(TRect(0, 0, 80, resized + 2));
    EXPECT_EQ(s->vScrollBar->maxVal, expectedMax(resized)) << "resized at the top from " << height;
    s->vScrollBar->setValue(s->vScrollBar->maxVal);
    EXPECT_TRUE(lastRowShown()) << "resized from " << height;
    // Each height opens a new window on the same desk, so the old one is removed first.
    TGroup::destroy(w);
  }
}

// The lengths sit on the limits: the largest file at scale 1, one byte more, a file ending on a
// full 16-byte row but in the middle of a 32-byte step, and the largest file accepted.
INSTANTIATE_TEST_SUITE_P(Bounds, HexSizes,
                         ::testing::Values(SizeCase{524288, 1, 32768}, SizeCase{524289, 2, 16385},
                                           SizeCase{524304, 2, 16385}, SizeCase{1048576, 2, 32768}));

TEST(HexWindow, ArrowStepsMoveTwoRowsAtScaleTwo) {
  HexDesk d;
  THexScroller* s = d.scrollerOf(d.open(d.write("big.bin", Pattern(600000))));
  TEvent down;
  down.what = evKeyDown;
  down.keyDown.keyCode = kbDown;
  // The key goes to the owner, so the test also covers its way down to the scroller. 600000 bytes
  // need scale 2, hence one step of 32 bytes, or 0x20.
  s->owner->handleEvent(down);
  EXPECT_EQ(s->TopPos, 32);
  EXPECT_EQ(StartOf(d.row(2, 1), "00020  "), "00020  ");
}

TEST(HexWindow, NarrowWindowScrollsSidewaysOverTheRowText) {
  HexDesk d;
  THexScroller* s = d.scrollerOf(d.open(d.write("ap.bin", "ABCDEFGHIJKLMNOP"), 21, 40));
  // The frame takes two of the 40 columns, which leaves 38 for a text of 78. At 40, the far right,
  // the first visible column is the blank after 4A.
  EXPECT_EQ(s->hScrollBar->maxVal, 78 - 38);
  s->hScrollBar->setValue(40);
  EXPECT_EQ(StartOf(d.row(2, 1), " 4B 4C │ 4D 4E 4F 50  ABCDEFGHIJKLMNOP▲"), " 4B 4C │ 4D 4E 4F 50  ABCDEFGHIJKLMNOP▲");
}

TEST(HexWindow, RefusedFilesGiveTheirMessageAndNoWindow) {
  HexDesk d;
  d.answerDialogs();
  d.dir.MakeDir("ordner");
  ASSERT_EQ(mkfifo((d.dir / "fifo").c_str(), 0600), 0);
  d.write("leer.bin", "");
  // One byte more than the largest length that HexSizes opens.
  d.write("zu_gross.bin", std::string(1048577, 'x'));
  struct Refusal {
    std::string path;
    std::vector<std::string> messages;
  };
  const std::vector<Refusal> refusals = {
      {d.dir / "fehlt.bin", {kOpenFailed}},
      {d.dir / "ordner", {kOpenFailed}},
      {d.dir / "fifo", {kOpenFailed}},
      {"/dev/zero", {kOpenFailed}},
      {d.dir / "zu_gross.bin", {"FEHLER: Datei größer 512 kB!"}},
      {d.dir / "leer.bin", {}},
  };
  for (const Refusal& r : refusals) {
    d.messages.clear();
    EXPECT_EQ(THexWindow::Create(TRect(0, 0, 80, 23), r.path, 1), nullptr) << r.path;
    EXPECT_EQ(d.messages, r.messages) << r.path;
  }
}

TEST(HexWindow, ABufferTheHeapCannotGiveMeansNoWindow) {
  HexDesk d;
  const std::string path = d.write("p.bin", Pattern(20000));
  const std::size_t saved = HeapBudget();
  // Leaves 12096 bytes beyond what is in use now, too little for opening a file that wants the
  // full 8192-byte buffer. The old budget is put back before the check, so nothing later runs
  // short.
  SetHeapBudget(HeapInUse() + 4096 + 8000);
  auto window = THexWindow::Create(TRect(0, 0, 80, 23), path, 1);
  SetHeapBudget(saved);
  EXPECT_EQ(window, nullptr);
}

TEST(HexWindow, BytesThatCanNoLongerBeReadShowAsBlanks) {
  HexDesk d;
  const std::string path = d.write("p.bin", Pattern(20000));
  THexScroller* s = d.scrollerOf(d.open(path));
  // The file shrinks after the window has opened, so the scroller still works with 20000 bytes.
  ASSERT_EQ(truncate(path.c_str(), 9000), 0);
  s->vScrollBar->setValue(560);  // a new block from 8960 on: 40 bytes remain
  std::vector<std::string> rows = d.dumpRows(s);
  EXPECT_EQ(StartOf(rows[0], ExpectedRow(8960, Pattern(8976).substr(8960))), ExpectedRow(8960, Pattern(8976).substr(8960)));
  // The 40 remaining bytes fill two rows and half of the third, so the fourth, at 9008, is blank.
  EXPECT_EQ(StartOf(rows[3], ExpectedRow(9008, "")), ExpectedRow(9008, ""));
  EXPECT_EQ(s->ReadEnd, 9000);
  // A failing read: every byte of the block is blank, and scrolling within it reads no more.
  d.answerDialogs();
  // This file opens, but reading it at low offsets fails, since no memory is mapped there. Row 100
  // lies before the current block, which forces a read.
  s->DataFile = host::dos::File::OpenRead("/proc/self/mem");
  s->vScrollBar->setValue(100);
  const std::uint64_t reads = s->BlockReads;
  rows = d.dumpRows(s);
  EXPECT_EQ(StartOf(rows[0], ExpectedRow(1600, "")), ExpectedRow(1600, ""));
  s->vScrollBar->setValue(101);
  d.dumpRows(s);
  EXPECT_EQ(s->BlockReads, reads);
  // Nothing was read, so the readable part of the block is empty.
  EXPECT_EQ(s->ReadEnd, s->BufStart);
  EXPECT_TRUE(d.messages.empty());
}

TEST(HexWindow, TitleIsCutToEightyCharacters) {
  HexDesk d;
  const std::string name = std::string(20, 'a') + "ä" + std::string(60, 'b');
  d.dir.MakeDir(name);
  const std::string path = d.write(name + "/x.bin", "x");
  THexWindow* w = d.open(path);
  const std::string full = "Hexadezimal: " + path;
  std::size_t cut = 0;
  // Counts 80 characters in bytes: a lead byte from 0xC0 up takes two, which is right for the one
  // ä in the name. The cut must not fall inside it.
  for (int n = 0; n < 80; ++n) cut += (static_cast<unsigned char>(full[cut]) >= 0xC0) ? 2 : 1;
  EXPECT_EQ(w->title, full.substr(0, cut));
  EXPECT_LT(w->title.size(), full.size());
}

}  // namespace
