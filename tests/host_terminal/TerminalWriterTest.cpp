/*
 * Compares the exact bytes TerminalWriter sends for a series of frames. The writer remembers the
 * last frame, the colours and the cursor state, so the first render clears and draws the whole
 * screen and later ones send only differences. That makes the order of calls part of each test: an
 * initial render usually sets the baseline, and the next result is the one checked. The last test
 * goes through ComposeMarks and PutChar as well, to follow text from code points to terminal
 * bytes.
 */
#include "host/terminal/TerminalWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/cells/CellRow.h"
#include "host/cells/Composition.h"
#include "utf8/Codec.h"

namespace host {
namespace {

const std::string kHide = "\x1b[?25l";
const std::string kShow = "\x1b[?25h";
// The colours are reset before the erase, because many terminals fill erased cells with the
// current background.
const std::string kClear = "\x1b[0m\x1b[H\x1b[2J";

// A frame of `size` filled with `fill` in attribute 07h, with `text` written into row 0.
struct Frame {
  ScreenSize size;
  std::vector<Cell> cells;

  explicit Frame(ScreenSize s, char32_t fill = U' ') : size(s), cells(static_cast<std::size_t>(s.cols * s.rows), {fill, 0x07}) {}
  Cell& at(int x, int y) { return cells[static_cast<std::size_t>(y * size.cols + x)]; }
  // Takes one cell per code point and sets no wide style. Nothing stops at the end of a row:
  // longer text runs into the next row, and past the last cell it leaves the vector.
  Frame& put(int x, int y, std::u32string_view text, std::uint8_t attr = 0x07) {
    for (char32_t ch : text) at(x++, y) = {ch, attr};
    return *this;
  }
};

class TerminalWriterTest : public testing::Test {
 protected:
  std::string render(const Frame& frame, int cursorX = 0, int cursorY = 0, bool visible = false) {
    return writer.render(frame.cells, frame.size, cursorX, cursorY, visible);
  }
  TerminalWriter writer;
};

TEST_F(TerminalWriterTest, FirstFrameIsDrawnInFullOnAClearedScreen) {
  Frame frame({2, 2});
  // Attribute 1Eh is background 1 and foreground Eh. CGA blue is 1 but ANSI blue is 4, giving 44;
  // bright yellow gives 93.
  frame.put(0, 0, U"ab").put(0, 1, U"cd", 0x1E);
  // The cursor never relies on wrapping at the last column.
  EXPECT_EQ(render(frame), kHide + kClear + "\x1b[37;40mab\x1b[2;1H\x1b[93;44mcd");
}

TEST_F(TerminalWriterTest, UnchangedFrameWritesNothing) {
  Frame frame({80, 25}, U'\u2591');
  const std::string first = render(frame, 3, 4, true);
  EXPECT_GT(first.size(), 80u * 25u);
  EXPECT_EQ(render(frame, 3, 4, true), "");
}

TEST(TerminalWriter, SendsOnlyTheChangedCells) {
  struct Case {
    const char* name;
    int x, y;
    std::u32string text;
    std::string expected;
  };
  // Cells count from 0 and terminal positions from 1, so x 4, y 1 becomes row 2, column 5. No
  // colour code is expected, since the first frame left 07h active.
  const Case cases[] = {
      {"one cell", 4, 1, U"X", "\x1b[2;5HX"},
      {"a run needs one move", 2, 2, U"abc", "\x1b[3;3Habc"},
      {"last cell of the screen", 9, 2, U"Z", "\x1b[3;10HZ"},
  };
  for (const Case& c : cases) {
    TerminalWriter writer;
    const Frame frame({10, 3});
    writer.render(frame.cells, frame.size, 0, 0, false);
    Frame changed = frame;
    changed.put(c.x, c.y, c.text);
    EXPECT_EQ(writer.render(changed.cells, changed.size, 0, 0, false), c.expected) << c.name;
  }
}

TEST_F(TerminalWriterTest, ShortGapOfSameAttributeIsRedrawnInsteadOfMoving) {
  Frame frame({20, 2});
  frame.put(0, 0, U"abcdefghij");
  render(frame);
  Frame changed = frame;
  // Resending "cd" costs two bytes, while the move to column 5 would cost six.
  changed.put(1, 0, U"X").put(4, 0, U"Y");  // gap "cd" between
  EXPECT_EQ(render(changed), "\x1b[1;2HXcdY");

  Frame far = changed;
  far.put(0, 0, U"Q").put(9, 0, U"R");  // a gap of 8 cells: move
  EXPECT_EQ(render(far), "\x1b[1;1HQ\x1b[1;10HR");
}

TEST_F(TerminalWriterTest, GapInAnotherAttributeIsMovedOver) {
  Frame frame({20, 1});
  // Redrawing these two cells would need a colour change to 70h and another back to 07h, so the
  // move is shorter.
  frame.put(2, 0, U"cd", 0x70);
  render(frame);
  Frame changed = frame;
  changed.put(1, 0, U"X").put(4, 0, U"Y");
  EXPECT_EQ(render(changed), "\x1b[1;2HX\x1b[1;5HY");
}

// Only ASCII glyphs (tmux repeats nothing else), only where the repetition is shorter,
// and only over cells that changed.
TEST(TerminalWriter, RepeatsAGlyphWhereThatIsShorter) {
  struct Case {
    std::u32string row;
    std::string drawn;  // after the first frame's reset and colours
  };
  // ESC [ n b repeats the last glyph n more times. Of six blanks one is sent and five are
  // repeated, in four bytes instead of five; for the three dots after them it would not pay.
  const Case cases[] = {
      {U"xxxxxxxxxxxx", "x\x1b[11b"},
      {U"xxxyyyyyyyyy", "xxxy\x1b[8b"},  // "x\x1b[2b" is longer than "xx"
      {U"\u2591\u2591\u2591\u2591\u2591\u2591..  ..", "\u2591\u2591\u2591\u2591\u2591\u2591..  .."},  // ASCII only
      {U"xxx      ...", "xxx \x1b[5b..."},
  };
  for (const Case& c : cases) {
    TerminalWriter writer({}, {.repeatCharacter = true});
    Frame frame({12, 1});
    frame.put(0, 0, c.row);
    EXPECT_EQ(writer.render(frame.cells, frame.size, 0, 0, false), kHide + kClear + "\x1b[37;40m" + c.drawn);
  }
  TerminalWriter writer({}, {.repeatCharacter = true});
  Frame frame({12, 1}, U'x');
  frame.put(6, 0, U"yyy");
  writer.render(frame.cells, frame.size, 0, 0, false);
  frame.put(0, 0, U"yyyyyy");
  // The run of y goes on over cells that show y already: those are left as they are.
  EXPECT_EQ(writer.render(frame.cells, frame.size, 0, 0, false), "\x1b[1;1Hy\x1b[5b");
}

TEST_F(TerminalWriterTest, ColourCodesOnlyWhereTheAttributeChanges) {
  Frame frame({10, 1});
  render(frame);
  Frame changed = frame;
  // From 1Eh to 1Fh only the foreground changes (97), from 1Fh to 7Fh only the background (47),
  // and from 7Fh to 07h both.
  changed.put(0, 0, U"ab", 0x1E).put(2, 0, U"c", 0x1F).put(3, 0, U"d", 0x7F).put(4, 0, U"e", 0x07);
  // Only the half of the attribute that changed gets a code.
  EXPECT_EQ(render(changed), "\x1b[1;1H\x1b[93;44mab\x1b[97mc\x1b[47md\x1b[37;40me");
}

TEST_F(TerminalWriterTest, MapsTheSixteenCgaColoursToAnsi) {
  Frame frame({16, 2});
  // Row 0 varies the background under foreground 7, row 1 the foreground on black. CGA has blue in
  // bit 0 and red in bit 2, ANSI the reverse, so background 1 is 44 and 4 is 41; bit 3 moves to
  // the 100 range.
  for (int c = 0; c < 16; ++c) frame.at(c, 0) = {U'x', static_cast<std::uint8_t>(c << 4 | 0x07)};
  for (int c = 0; c < 16; ++c) frame.at(c, 1) = {U'x', static_cast<std::uint8_t>(c)};
  // Bit 7 of the attribute shows as a bright background, not as blinking.
  const std::string expected = kHide + kClear +
      "\x1b[37;40mx\x1b[44mx\x1b[42mx\x1b[46mx\x1b[41mx\x1b[45mx\x1b[43mx\x1b[47mx"
      "\x1b[100mx\x1b[104mx\x1b[102mx\x1b[106mx\x1b[101mx\x1b[105mx\x1b[103mx\x1b[107mx"
      "\x1b[2;1H\x1b[30;40mx\x1b[34mx\x1b[32mx\x1b[36mx\x1b[31mx\x1b[35mx\x1b[33mx\x1b[37mx"
      "\x1b[90mx\x1b[94mx\x1b[92mx\x1b[96mx\x1b[91mx\x1b[95mx\x1b[93mx\x1b[97mx";
  EXPECT_EQ(render(frame), expected);
}

TEST_F(TerminalWriterTest, ControlCharactersNeverReachTheTerminalRaw) {
  Frame frame({8, 1});
  render(frame);
  Frame changed = frame;
  // The length is given because the text holds U+0000, where a view made from the bare pointer
  // would end. That character is drawn as a blank.
  changed.put(0, 0, std::u32string_view(U"\x1b\x07\x7f\x9b\x00\x0d\u4e00\u00e4", 8));
  EXPECT_EQ(render(changed), "\x1b[1;1H\u2190\u2022\u2302\uFFFD \u266a\uFFFD\u00e4");
}

TEST_F(TerminalWriterTest, CursorShownAndPlacedAtTheEnd) {
  Frame frame({10, 3});
  render(frame);
  EXPECT_EQ(render(frame, 3, 1, true), "\x1b[2;4H" + kShow);
  EXPECT_EQ(render(frame, 5, 2, true), "\x1b[3;6H");
  Frame changed = frame;
  changed.put(0, 0, U"A");
  // Drawing the A moved the terminal's cursor, so it is placed again although the wanted position
  // is the same.
  EXPECT_EQ(render(changed, 5, 2, true), "\x1b[1;1HA\x1b[3;6H");
  EXPECT_EQ(render(changed, 5, 2, false), kHide);
  EXPECT_EQ(render(changed, 5, 2, false), "");
  // A cursor outside the screen is not shown.
  EXPECT_EQ(render(changed, 10, 0, true), "");
}

TEST_F(TerminalWriterTest, InvalidateAndResizeRedrawEverything) {
  Frame frame({3, 1});
  frame.put(0, 0, U"abc");
  render(frame);
  writer.invalidate();
  EXPECT_EQ(render(frame), kHide + kClear + "\x1b[37;40mabc");

  // A new size clears and redraws, but the cursor is still known to be hidden, so kHide is not
  // sent again as it is after invalidate.
  Frame wider({4, 1});
  wider.put(0, 0, U"abcd");
  EXPECT_EQ(render(wider), kClear + "\x1b[37;40mabcd");
}

TEST_F(TerminalWriterTest, FrameOfTheWrongSizeIsNotDrawn) {
  // Six cells are offered as a 4 by 2 screen, which would need eight; drawing them would read past
  // the end.
  Frame frame({3, 2});
  EXPECT_EQ(writer.render(frame.cells, {4, 2}, 0, 0, false), "");
  EXPECT_EQ(writer.render({}, {0, 0}, 0, 0, false), "");
}

TEST_F(TerminalWriterTest, UsesTheTerminalsCursorStrings) {
  TerminalWriter own({"<hide>", "<show>"});
  Frame frame({1, 1});
  EXPECT_EQ(own.render(frame.cells, frame.size, 0, 0, false), "<hide>" + kClear + "\x1b[37;40m ");
  EXPECT_EQ(own.render(frame.cells, frame.size, 0, 0, true), "\x1b[1;1H<show>");
}

}  // namespace
}  // namespace host

namespace host {
namespace {

// Text as the file holds it, through the cells to the terminal: a character is never
// replaced by another, and every mark of a cell is sent, in order.
TEST(TerminalWriterMarks, TheTerminalIsSentTheTextsOwnCodePoints) {
  // U+1F77 has the canonical equivalent U+03AF, so full normalization to NFC would change the
  // text; it has to arrive as written.
  const struct {
    const char* what;
    std::u32string text;
    std::u32string sent;
  } cases[] = {
      {"Greek with oxia stays", U"\u1F77\u1F73", U"\u1F77\u1F73"},
      {"a mark composes with its base", U"u\u0308ber", U"\u00FCber"},
      {"Thai with a vowel sign and a tone mark", U"\u0E2E\u0E31\u0E48\u0E19", U"\u0E2E\u0E31\u0E48\u0E19"},
      {"a base with three marks", U"a\u0301\u0302\u0303!", U"\u00E1\u0302\u0303!"},
      {"Hebrew points, one mark beyond the BMP", U"\u05E9\u05C1\u05B8x\U0001D167", U"\u05E9\u05C1\u05B8x\U0001D167"},
      {"a singleton with a mark is not composed", U"\u1F77\u0301", U"\u1F77\u0301"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Cell> row(12, Cell{U' ', 0x07});
    int x = 0;
    // PutChar returns the cells a character took, so x counts cells and not code points: the Thai
    // text has four code points but ends at x = 2.
    for (char32_t ch : ComposeMarks(c.text)) x += PutChar(row, x, 0, static_cast<int>(row.size()), ch, 0x07);
    TerminalWriter writer;
    const std::string out = writer.render(row, {static_cast<int>(row.size()), 1}, 0, 0, false);
    // The last m ends the colour code, which works because none of the texts contains that letter
    // and the whole row has one attribute.
    const std::string drawn = out.substr(out.rfind('m') + 1);  // after the colour
    std::u32string expected = c.sent;
    // The untouched cells follow as blanks: for the Thai text 12 - 2 = 10 of them, so 14 code
    // points in all.
    expected.resize(expected.size() + static_cast<std::size_t>(static_cast<int>(row.size()) - x), U' ');
    EXPECT_EQ(utf8::Decode(drawn), expected);
  }
}

}  // namespace
}  // namespace host
