/*
 * Checks how the stored bytes of a line become the cells shown: tabs widened, overstrike turned
 * into bold or underline, wide characters spread over two cells. Two helpers flatten a shaped
 * line, one into its characters and one into a letter per cell, so that a case compares short
 * strings. Beside its cells a shaped line carries a table from stored characters to shown columns.
 * The width functions are held to the number of cells that shaping gives for the same input, in
 * Linux form and in DOS form.
 */
#include "textview/LineShaping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "utf8/Codec.h"
#include "utf8/Cp437.h"

namespace textview {
namespace {

constexpr TLineColors kColors{0x1E, 0x1F};

// The cells as text, and their looks: n normal, b bold, u underlined, U both, > the
// rest of a wide character.
std::string Text(const TShapedLine& line) {
  std::string text;
  // The second cell of a wide character is skipped, so 日 comes once in the text though it takes
  // two cells.
  for (const host::Cell& cell : line.cells)
    if (!(cell.style & host::kWideRest)) utf8::Append(text, cell.ch);
  return text;
}

std::string Looks(const TShapedLine& line) {
  std::string looks;
  for (const host::Cell& cell : line.cells) {
    const bool bold = cell.attr == kColors.bold, underline = cell.style & host::kUnderline;
    // The rest of a wide character is asked for first, so a bold 日 reads "b>" and not "bb".
    looks += cell.style & host::kWideRest ? '>' : bold && underline ? 'U' : bold ? 'b' : underline ? 'u' : 'n';
  }
  return looks;
}

TEST(LineShaping, LinuxFormAndDosForm) {
  struct Case {
    const char* name;
    std::string line;
    bool utf8, linuxForm;
    std::string text, looks;
    std::vector<std::size_t> columns;
  };
  // The columns hold one entry for each stored character after composing, then the width of the
  // line: a, tab, b, tab, c gives 0, 1, 8, 9, 16 and the end 17. The characters of a strike share
  // the column of the one cell they leave, so N, backspace, N gives 0, 0, 0 and the end 1.
  const Case cases[] = {
      {"tabs to multiples of 8", "a\tb\tc", true, true, "a       b       c", "nnnnnnnnnnnnnnnnn", {0, 1, 8, 9, 16, 17}},
      {"a tab after 8 characters", "12345678\tx", true, true, "12345678        x", std::string(17, 'n'),
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 16, 17}},
      {"DOS form keeps the glyphs", "a\tb\bb", true, false, "a○b◘b", "nnnnn", {0, 1, 2, 3, 4, 5}},
      {"bold", "N\bNA\bAM\bME\bE", true, true, "NAME", "bbbb", {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4}},
      {"underlined", "_\bu_\bn_\bt", true, true, "unt", "uuu", {0, 0, 0, 1, 1, 1, 2, 2, 2, 3}},
      {"bold and underlined", "_\bN\bN", true, true, "N", "U", {0, 0, 0, 0, 0, 1}},
      {"an underscore struck twice is bold", "_\b_", true, true, "_", "b", {0, 0, 0, 1}},
      {"other strikes keep their glyphs", "a\bb", true, true, "a◘b", "nnn", {0, 1, 2, 3}},
      {"a backspace at the end", "a\b", true, true, "a◘", "nn", {0, 1, 2}},
      {"CP437 text alike", "N\bN\t_\b\x84", false, true, "N       ä", "bnnnnnnnu", {0, 0, 0, 1, 8, 8, 8, 9}},
      {"CP437 DOS form", "\t\x84", false, false, "○ä", "nn", {0, 1, 2}},
      {"wide characters before a tab", "日本\t|", true, true, "日本    |", "n>n>nnnnn", {0, 2, 4, 8, 9}},
      {"wide bold", "日\b日|", true, true, "日|", "b>n", {0, 0, 0, 2, 3}},
      {"composed before a tab", "e\xcc\x81\tx", true, true, "é       x", std::string(9, 'n'), {0, 1, 8, 9}},
  };
  for (const Case& c : cases) {
    const TShapedLine shaped = ShapeLine(c.line, c.utf8, c.linuxForm, kColors);
    EXPECT_EQ(Text(shaped), c.text) << c.name;
    EXPECT_EQ(Looks(shaped), c.looks) << c.name;
    EXPECT_EQ(shaped.columns, c.columns) << c.name;
    EXPECT_EQ(ShownWidth(c.line, c.utf8, c.linuxForm), shaped.cells.size()) << c.name;
  }
}

TEST(LineShaping, ShownColumnOfStoredCharacters) {
  const TShapedLine shaped = ShapeLine("a\tb", true, true, kColors);
  EXPECT_EQ(shaped.shownColumn(2), 8u);
  EXPECT_EQ(shaped.shownColumn(3), 9u);
  // An index past the last stored character gives the end of the line, here 9.
  EXPECT_EQ(shaped.shownColumn(99), 9u);
}

// Only what comes first counts: LF makes the Linux form, while a CR or a Ctrl-Z before it, or no
// line end at all, does not.
TEST(LineShaping, LinuxFormByTheFirstLineEnd) {
  EXPECT_TRUE(StartsLinuxForm("a\tb\nc\r\n"));
  EXPECT_FALSE(StartsLinuxForm("a\tb\r\nc\n"));
  EXPECT_FALSE(StartsLinuxForm("a\rb\n"));
  EXPECT_FALSE(StartsLinuxForm("a\x1A\n"));
  EXPECT_FALSE(StartsLinuxForm("no line end"));
}

TEST(LineShaping, EveryCp437GlyphTakesOneCell) {
  std::string bytes;
  // Backspace and tab are left out, as the Linux form strikes over or widens with them. The other
  // 253 bytes, LF and CR among them, must give one cell each.
  for (int b = 1; b < 256; ++b)
    if (b != 0x08 && b != 0x09) bytes += static_cast<char>(b);
  EXPECT_EQ(ShapeLine(bytes, false, true, kColors).cells.size(), bytes.size());
}

// A piece of a long line measured without shaping it where each of its characters takes
// one cell, and shaped where not: the same width either way.
TEST(LineShaping, PiecesMeasureAsTheyShape) {
  const std::string_view pieces[] = {
      "plain ASCII", "Größe: 5 µm, Ærø, ĳ ŀ ʃ ˥", "a\tä\töü\tx", "\t\u00AD\u02FF\u0080|",
      "u\u0308ber",         // a combining mark composes
      "\u4E2D\u6587\tx",  // wide characters
      "\u0300 alone", "ü\b\u00FCx", "\xCE\xB1\xCE\xB2",
  };
  // Tabs count from the start of the line, not of the piece: in Linux form a leading tab takes 8
  // cells from column 0, 5 from column 3 and 1 from column 7.
  for (const std::string_view piece : pieces)
    for (const std::uint64_t column : {0, 3, 7})
      for (const bool linuxForm : {true, false})
        EXPECT_EQ(PieceWidth(piece, true, linuxForm, column),
                  ShapePiece(piece, true, linuxForm, {0x07, 0x0F}, column).cells.size())
            << piece << " from " << column << (linuxForm ? "" : " in DOS form");
}

}  // namespace
}  // namespace textview
