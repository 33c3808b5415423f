// The rows of wrapped lines, and the top of the view moved over them.
#include "textview/WrapLayout.h"

#include <gtest/gtest.h>

#include "textview/LineGutter.h"
#include "textview/LineShaping.h"

using namespace textview;

namespace textview {
void PrintTo(const TRowPosition& at, std::ostream* os) { *os << "line " << at.line << " row " << at.row; }
}  // namespace textview

namespace {

std::vector<host::Cell> Cells(std::string_view utf8Line) {
  return ShapeLine(utf8Line, true, true, {0x07, 0x0F}).cells;
}

// The characters of one row, wide ones once.
std::u32string RowText(const std::vector<host::Cell>& cells, std::size_t first, std::size_t end) {
  std::u32string text;
  for (std::size_t i = first; i < end; ++i)
    if (!(cells[i].style & host::kWideRest)) text += cells[i].ch;
  return text;
}

TEST(WrapLayout, RowsBreakCellByCell) {
  struct Case {
    std::string_view line;
    std::size_t width;
    std::vector<std::u32string> rows;
  };
  const Case cases[] = {
      {"", 5, {U""}},
      {"abcdefgh", 3, {U"abc", U"def", U"gh"}},
      {"abcdef", 3, {U"abc", U"def"}},                  // no empty row after a full one
      {"ab\u4E2Dc", 3, {U"ab", U"\u4E2Dc"}},            // a wide character that does not fit starts the next row
      {"a\u4E2Db", 3, {U"a\u4E2D", U"b"}},              // one that ends at the last column stays
      {"\u4E2D\u4E2D\u4E2D", 4, {U"\u4E2D\u4E2D", U"\u4E2D"}},
      {"a\tb", 5, {U"a    ", U"   b"}},                 // a tab's blanks run on to the next row
      {"12\tx", 8, {U"12      ", U"x"}},                // a tab that ends at the row's end
      {"ab\bbc", 2, {U"ab", U"c"}},                     // overstrike is one cell: never split
      {"a_\bxy", 2, {U"ax", U"y"}},
      {"u\u0308ber", 1, {U"\u00FC", U"b", U"e", U"r"}},  // a combining mark stays with its character
  };
  for (const Case& c : cases) {
    const std::vector<host::Cell> cells = Cells(c.line);
    const std::vector<std::size_t> starts = RowStarts(cells, c.width);
    std::vector<std::u32string> rows;
    for (std::size_t r = 0; r < starts.size(); ++r)
      rows.push_back(RowText(cells, starts[r], r + 1 < starts.size() ? starts[r + 1] : cells.size()));
    EXPECT_EQ(rows, c.rows) << c.line << " at " << c.width;
  }
}

TEST(WrapLayout, OverstruckCellsKeepTheirLookAtTheRowsEnd) {
  const std::vector<host::Cell> cells = Cells("ab\bbc_\bd");
  const std::vector<std::size_t> starts = RowStarts(cells, 2);
  ASSERT_EQ(starts, (std::vector<std::size_t>{0, 2}));
  EXPECT_EQ(cells[1].ch, U'b');
  EXPECT_EQ(cells[1].attr, 0x0F) << "bold at the end of the first row";
  EXPECT_EQ(cells[3].ch, U'd');
  EXPECT_EQ(cells[3].style, host::kUnderline) << "underlined at the end of the second";
}

TEST(WrapLayout, RowOfAColumn) {
  const std::vector<std::size_t> starts{0, 3, 5};
  const std::pair<std::size_t, std::size_t> cases[] = {{0, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 2}, {99, 2}};
  for (const auto& [column, row] : cases) EXPECT_EQ(RowOfColumn(starts, column), row) << column;
  EXPECT_EQ(RowOfColumn(std::vector<std::size_t>{0}, 7), 0u);
}

// Lines of 1, 3, 1, 2 and 1 rows: 8 rows, shown 3 at a time.
TRowsOfText FiveLines() {
  static const std::uint64_t rows[] = {1, 3, 1, 2, 1};
  return {5, [](std::uint64_t n) { return rows[n]; }};
}

TEST(WrapLayout, LastScreen) {
  const std::pair<std::uint64_t, TRowPosition> cases[] = {
      {1, {4, 0}}, {2, {3, 1}}, {3, {3, 0}}, {4, {2, 0}}, {6, {1, 1}}, {8, {0, 0}}, {20, {0, 0}}};
  for (const auto& [height, top] : cases) EXPECT_EQ(LastTop(FiveLines(), height), top) << height;
  EXPECT_EQ(LastTop({0, {}}, 3), (TRowPosition{0, 0}));
}

TEST(WrapLayout, MovesByRowsWithinTheText) {
  struct Case {
    TRowPosition from;
    std::int64_t rows;
    TRowPosition to;
  };
  const Case cases[] = {
      {{0, 0}, 1, {1, 0}},   {{0, 0}, 2, {1, 1}},  {{1, 1}, 2, {2, 0}},   {{0, 0}, 5, {3, 0}},
      {{0, 0}, 100, {3, 0}},  // no further than the last screen
      {{2, 0}, -1, {1, 2}},  {{1, 2}, -2, {1, 0}}, {{1, 1}, -2, {0, 0}}, {{3, 1}, -100, {0, 0}},
      {{4, 0}, 1, {4, 0}},    // a top below the last screen (the rows changed) stays
      {{3, 1}, 1, {3, 1}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MovedBy(FiveLines(), c.from, c.rows, 3), c.to) << c.from.line << "," << c.from.row << " by " << c.rows;
  EXPECT_EQ(WithinLastScreen(FiveLines(), {4, 0}, 3), (TRowPosition{3, 0}));
  EXPECT_EQ(WithinLastScreen(FiveLines(), {1, 2}, 3), (TRowPosition{1, 2}));
}

TEST(WrapLayout, RowsBetweenTwoPlaces) {
  EXPECT_EQ(RowsBetween(FiveLines(), {1, 1}, {3, 0}, 10), 3u);
  EXPECT_EQ(RowsBetween(FiveLines(), {1, 1}, {1, 2}, 10), 1u);
  EXPECT_EQ(RowsBetween(FiveLines(), {1, 1}, {3, 0}, 3), std::nullopt);
  EXPECT_EQ(RowsBetween(FiveLines(), {3, 0}, {1, 1}, 10), std::nullopt);
}

TEST(WrapLayout, TopToShowARow) {
  // A line of 10 rows between two short ones.
  const TRowsOfText text{3, [](std::uint64_t n) { return n == 1 ? std::uint64_t{10} : 1; }};
  struct Case {
    TRowPosition top, at, shown;
  };
  const Case cases[] = {
      {{0, 0}, {1, 0}, {0, 0}},  // in view above the last row: no move
      {{0, 0}, {1, 1}, {1, 0}},  // on the last row: its line from the first row
      {{0, 0}, {1, 7}, {1, 7}},  // too far down its line: the row itself at the top
      {{1, 5}, {1, 1}, {1, 0}},  // above the view
      {{0, 0}, {2, 0}, {1, 8}},  // the last screen at most
  };
  for (const Case& c : cases) EXPECT_EQ(TopToShow(text, c.top, c.at, 3), c.shown) << c.at.line << "," << c.at.row;
}

TEST(WrapLayout, TheBarCountsPartsOfLines) {
  const std::pair<std::uint64_t, int> parts[] = {{0, kBarParts}, {1000, kBarParts}, {10'000'000, 107}, {1ull << 40, 1}};
  for (const auto& [lines, perLine] : parts) EXPECT_EQ(BarParts(lines), perLine) << lines;
  // Lines of 1, 3, 1, 2 and 1 rows, 1024 parts to a line: each row's value leads back to it.
  for (std::uint64_t line = 0; line < 5; ++line) {
    const std::uint64_t rows = FiveLines().rowsOf(line);
    for (std::uint64_t row = 0; row < rows; ++row) {
      const std::uint64_t value = BarValue({line, row}, rows, kBarParts);
      EXPECT_EQ(value, line * kBarParts + row * kBarParts / rows);
      EXPECT_EQ(BarTop(FiveLines(), value, kBarParts), (TRowPosition{line, row}));
    }
  }
  EXPECT_EQ(BarTop(FiveLines(), kBarParts + 1, kBarParts), (TRowPosition{1, 1})) << "between rows: the next";
  EXPECT_EQ(BarTop(FiveLines(), 2 * kBarParts - 1, kBarParts), (TRowPosition{1, 2}));
  EXPECT_EQ(BarTop(FiveLines(), 99 * kBarParts, kBarParts), (TRowPosition{4, 0})) << "past the end: the last line";
  EXPECT_EQ(BarTop({0, {}}, 5, kBarParts), (TRowPosition{0, 0}));
}

TEST(LineGutter, AsWideAsTheLargestNumberAndABlank) {
  const std::pair<std::uint64_t, std::size_t> widths[] = {{0, 2}, {1, 2}, {9, 2}, {10, 3}, {99, 3}, {100, 4}, {123456, 7}};
  for (const auto& [largest, width] : widths) EXPECT_EQ(GutterWidth(largest), width) << largest;
  EXPECT_EQ(GutterText(12, 4), " 12 ");
  EXPECT_EQ(GutterText(std::nullopt, 4), "    ") << "a row that continues a line";
  EXPECT_EQ(GutterText(123, 2), "12") << "cut to a view narrower than the number";
}

TEST(LineGutter, FitsTheNumbersShownAtItsWidth) {
  // Up to 100 lines may show, but at the widths in question only 99 do.
  EXPECT_EQ(FittingGutterWidth(100, 20, [](std::size_t) { return 99; }), 3u);
  // Narrower, the text takes fewer rows and line 100 comes into view: the wider gutter.
  EXPECT_EQ(FittingGutterWidth(100, 20, [](std::size_t width) { return width > 16 ? 100 : 99; }), 4u);
  EXPECT_EQ(FittingGutterWidth(100, 20, [](std::size_t) { return 100; }), 4u);
}

}  // namespace
