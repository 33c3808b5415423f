/*
 * Calls ShellVideoHook directly with register sets and checks how it confines video requests to
 * the region. The fixture replaces the old video vector with a recorder, so a test can tell what
 * the hook does itself from what it passes on, and with which registers. One test puts
 * ScreenVideoBios there instead, because it needs the passed request carried out. Region, cursor
 * and saved vectors all live in the shared state, which is set up anew for each test.
 */
#include "archive/ShellVideoHook.h"

#include <gtest/gtest.h>

#include <vector>

#include "ShellScreen.h"
#include "archive/ScreenVideoBios.h"
#include "tv/Screen.h"

namespace archive {
namespace {

using tv::TScreen;

// A 4 x 3 region: columns 2..5, rows 3..5.
class ShellVideoHookTest : public testing::ShellScreen {
 protected:
  ShellVideoHookTest() {
    SetRegion(2, 3, 5, 5);
    // The recorder changes neither cells nor cursor, so a change seen while it is installed was
    // made by the hook itself.
    State().ShellRegion.OldVideoVector = [this](VideoRegs& regs) { passed_.push_back(regs); };
  }

  // Each row has its own digit, so one scroll shows as "2222" in the first row.
  void FillRegion() {
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 4; ++c) PutCell(2 + c, 3 + r, 0x1E, U'1' + r);
    }
  }

  void Teletype(std::u32string_view text) {
    for (const char32_t ch : text) {
      // Page 3 and attribute 4Fh differ from what the tests expect on the screen: text must appear
      // with the region's attribute, whatever the caller puts in bl.
      VideoRegs regs{.ah = 0x0E, .al = ch, .bh = 3, .bl = 0x4F};
      ShellVideoHook(regs);
    }
  }

  void Request(std::uint8_t ah, std::uint8_t al = 0, std::uint8_t dl = 0, std::uint8_t dh = 0) {
    VideoRegs regs{.ah = ah, .al = al, .bh = 0, .dh = dh, .dl = dl};
    ShellVideoHook(regs);
  }

  std::vector<VideoRegs> passed_;
};

using Rows = std::vector<std::u32string>;

std::pair<int, int> Position(const VideoRegs& regs) { return {regs.dl, regs.dh}; }

TEST_F(ShellVideoHookTest, TextWrapsAtTheRightEdgeAndScrollsBelowTheBottomRow) {
  // Twelve letters fill the 4 x 3 cells; the thirteenth needs a new row, so "abcd" scrolls out and
  // "m" leaves the cursor at column 2 + 1 on the bottom row.
  Teletype(U"abcdefghijklm");
  EXPECT_EQ(RegionRows(), (Rows{U"efgh", U"ijkl", U"m   "}));
  EXPECT_EQ(Cursor(), std::make_pair(3, 5));
  for (int c = 2; c <= 5; ++c) EXPECT_EQ(TScreen::at(c, 5).attr, testing::kShellAttr);
  EXPECT_TRUE(OutsideUntouched());
  EXPECT_TRUE(passed_.empty());
}

TEST_F(ShellVideoHookTest, ControlCharactersMoveTheCursor) {
  struct Case {
    const char* name;
    std::pair<int, int> from;
    char32_t ch;
    std::pair<int, int> to;
    Rows rows;
  };
  const Rows unchanged = {U"1111", U"2222", U"3333"};
  const Rows scrolled = {U"2222", U"3333", U"    "};
  const Case cases[] = {
      {"line feed keeps the column", {4, 3}, 0x0A, {4, 4}, unchanged},
      {"line feed on the bottom row scrolls, to the left edge", {4, 5}, 0x0A, {2, 5}, scrolled},
      {"backspace never erases", {4, 4}, 0x08, {3, 4}, unchanged},
      {"backspace at the left edge stays", {2, 4}, 0x08, {2, 4}, unchanged},
      {"carriage return", {4, 4}, 0x0D, {2, 4}, unchanged},
      {"bell writes nothing", {4, 4}, 0x07, {4, 4}, unchanged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Refilled for each case, as the one that scrolls would change the rows the next one expects.
    FillRegion();
    SetCursor(c.from.first, c.from.second);
    Teletype(std::u32string(1, c.ch));
    EXPECT_EQ(Cursor(), c.to);
    EXPECT_EQ(RegionRows(), c.rows);
  }
  // One of the six cases is a bell, and the display lives for the whole test.
  EXPECT_EQ(display_.bells(), 1);
  EXPECT_TRUE(OutsideUntouched());
}

TEST_F(ShellVideoHookTest, OtherControlCharactersAreWrittenAsGlyphs) {
  // Five characters for a row of four: the last one wraps, and the "###" behind it is the screen's
  // pattern, as this region was never filled. U+0085 and U+4E2D have no glyph here and become
  // U+FFFD.
  Teletype(U"\x01\x1b\x7f\u0085\u4e2d");
  EXPECT_EQ(RegionRows()[0], U"\u263a\u2190\u2302\ufffd");
  EXPECT_EQ(RegionRows()[1], U"\ufffd###");
  EXPECT_EQ(TScreen::at(2, 3).attr, testing::kShellAttr);
}

TEST_F(ShellVideoHookTest, SetCursorIsConfinedAndPassedOn) {
  struct Case {
    std::uint8_t dl, dh;
    std::pair<int, int> to;
    bool scrolls;
  };
  // A column past the right edge counts as a wrap, whatever its distance: (7, 4) goes to the left
  // edge of row 5. (7, 5) would go to row 6, so the region scrolls once and the cursor stays on
  // row 5.
  const Case cases[] = {
      {0, 0, {2, 3}, false},   // (0, 0) lands on (Left, Top)
      {3, 9, {2, 5}, true},    // below the region: one scroll, left edge of the bottom row
      {7, 4, {2, 5}, false},   // right of the region: left edge of the next row
      {7, 5, {2, 5}, true},    // ... which lies below the region
      {255, 3, {2, 4}, false}, // far to the right: only to the next row
      {4, 4, {4, 4}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::make_pair(c.dl, c.dh)));
    FillRegion();
    passed_.clear();
    Request(0x02, 0, c.dl, c.dh);
    EXPECT_EQ(Cursor(), c.to);
    EXPECT_EQ(RegionRows()[0], c.scrolls ? U"2222" : U"1111");
    ASSERT_EQ(passed_.size(), 1u);
    // The request goes on with the corrected position, so the routine beneath sets the same
    // cursor.
    EXPECT_EQ(Position(passed_[0]), c.to);
  }
}

TEST_F(ShellVideoHookTest, SetVideoModeClearsTheRegionUnlessBit7IsSet) {
  FillRegion();
  SetCursor(4, 4);
  // 83h is mode 03h with bit 7 set, so text and cursor stay. The same mode without the bit clears
  // and homes, and neither request reaches the old vector.
  Request(0x00, 0x83);
  EXPECT_EQ(RegionRows()[0], U"1111");
  EXPECT_EQ(Cursor(), std::make_pair(4, 4));

  Request(0x00, 0x03);
  EXPECT_EQ(RegionRows(), (Rows{U"    ", U"    ", U"    "}));
  EXPECT_EQ(TScreen::at(3, 4).attr, testing::kShellAttr);
  EXPECT_EQ(Cursor(), std::make_pair(2, 3));
  EXPECT_TRUE(passed_.empty());
  EXPECT_TRUE(OutsideUntouched());
}

TEST_F(ShellVideoHookTest, ScrollUpWorksOnTheRegionWithTheCallersCountAndAttribute) {
  // The hook only rewrites the registers for a scroll and leaves the work to the old vector, so a
  // recorder would leave the rows unchanged.
  State().ShellRegion.OldVideoVector = ScreenVideoBios;
  FillRegion();
  VideoRegs scroll{.ah = 0x06, .al = 1, .bh = 0x1F, .ch = 0, .cl = 0, .dh = 24, .dl = 79};
  ShellVideoHook(scroll);
  EXPECT_EQ(RegionRows(), (Rows{U"2222", U"3333", U"    "}));
  EXPECT_EQ(TScreen::at(2, 5).attr, 0x1F);
  // The caller asked for the whole screen; afterwards its registers hold the region's corners,
  // while count and attribute are unchanged.
  EXPECT_EQ((std::vector<int>{scroll.cl, scroll.ch, scroll.dl, scroll.dh, static_cast<int>(scroll.al), scroll.bh}),
            (std::vector<int>{2, 3, 5, 5, 1, 0x1F}));

  // A count of 0 blanks the window. The rectangle at 10 to 12 lies wholly outside the region, yet
  // the region is cleared, so the caller's corners do not matter.
  VideoRegs clear{.ah = 0x06, .al = 0, .bh = 0x07, .ch = 10, .cl = 10, .dh = 12, .dl = 12};
  ShellVideoHook(clear);
  EXPECT_EQ(RegionRows(), (Rows{U"    ", U"    ", U"    "}));
  EXPECT_TRUE(OutsideUntouched());
}

TEST_F(ShellVideoHookTest, OtherServicesPassUnchanged) {
  for (const std::uint8_t ah : {0x01, 0x03, 0x07, 0x08, 0x09, 0x0A, 0x13}) {
    passed_.clear();
    // Each register gets a different value, so an exchange of two of them would show.
    VideoRegs regs{.ah = ah, .al = U'x', .bh = 1, .bl = 2, .ch = 3, .cl = 4, .dh = 5, .dl = 6};
    ShellVideoHook(regs);
    ASSERT_EQ(passed_.size(), 1u);
    const VideoRegs& p = passed_[0];
    EXPECT_EQ((std::vector<int>{p.ah, static_cast<int>(p.al), p.bh, p.bl, p.ch, p.cl, p.dh, p.dl}),
              (std::vector<int>{ah, 'x', 1, 2, 3, 4, 5, 6}));
  }
  EXPECT_TRUE(OutsideUntouched());
}

TEST_F(ShellVideoHookTest, AfterAPrintScreenTheNextCharacterGoesWhereTheCursorStood) {
  int printScreens = 0;
  State().ShellRegion.OldPrintScreenVector = [&printScreens] { ++printScreens; };
  SetCursor(3, 4);
  ShellPrintScreenHook();
  EXPECT_TRUE(State().ShellRegion.PrintScreenActive);
  EXPECT_EQ(printScreens, 1);

  // While PrintScreenActive is set the position is not confined: (70, 20) lies far outside the
  // region and passes unchanged.
  Request(0x02, 0, 70, 20);  // the print-screen routine moves freely
  ASSERT_EQ(passed_.size(), 1u);
  EXPECT_EQ(Position(passed_[0]), std::make_pair(70, 20));
  // The recorder moves no cursor, so the test does it; otherwise the character below would land at
  // (3, 4) without any restoring.
  SetCursor(70, 20);  // as the BIOS beneath would have left it

  // The first character ends the print-screen state: the cursor returns to the saved (3, 4), "Z"
  // is written there and the cursor moves on to (4, 4).
  Teletype(U"Z");
  EXPECT_FALSE(State().ShellRegion.PrintScreenActive);
  EXPECT_EQ(TScreen::at(3, 4).ch, U'Z');
  EXPECT_EQ(Cursor(), std::make_pair(4, 4));
}

TEST_F(ShellVideoHookTest, RegionOfAWindowsBounds) {
  // The window's right and bottom bounds are exclusive. The region leaves one column at each side,
  // two rows at the top and one at the bottom: 80 - 2 = 78 and 23 - 1 = 22. The cursor goes to its
  // top left cell.
  SetShellRegion(0, 0, 80, 23);
  const TShellRegion& region = State().ShellRegion;
  EXPECT_EQ((std::vector<int>{region.Left, region.Top, region.Right, region.Bottom}),
            (std::vector<int>{1, 2, 78, 22}));
  EXPECT_EQ(Cursor(), std::make_pair(1, 2));
}

}  // namespace
}  // namespace archive
