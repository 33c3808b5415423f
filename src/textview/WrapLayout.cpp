/*
 * Does the row arithmetic of wrapped text: moving the top, finding the last full screen, and
 * turning a top into a scroll bar value and back. Positions compare by line and then by row, so
 * std::min picks the one higher up in the text. Row counts come from rowsOf, asked line by line
 * only as far as a walk goes, and the walks stop as soon as enough rows are counted.
 */
#include "textview/WrapLayout.h"

#include <algorithm>
#include <climits>

namespace textview {

namespace {

TRowPosition Up(const TRowsOfText& text, TRowPosition at, std::uint64_t rows) {
  while (rows > at.row) {
    if (at.line == 0) return {0, 0};
    rows -= at.row + 1;
    --at.line;
    at.row = text.rowsOf(at.line) - 1;
  }
  at.row -= rows;
  return at;
}

TRowPosition Down(const TRowsOfText& text, TRowPosition at, std::uint64_t rows) {
  while (rows > 0 && at.line < text.lines) {
    const std::uint64_t below = text.rowsOf(at.line) - 1 - at.row;
    if (rows <= below) return {at.line, at.row + rows};
    rows -= below + 1;
    at = {at.line + 1, 0};
  }
  // Running out of lines ends at {text.lines, 0}, which is no row of the text; MovedBy passes the
  // result through NoLowerThanLastScreen.
  return at;
}

// Where the top may stand: a last screen that is full, unless the top already stood
// lower (a view whose rows changed under it moves no way but the one asked).
TRowPosition NoLowerThanLastScreen(const TRowsOfText& text, TRowPosition wanted, TRowPosition from,
                                   std::uint64_t height) {
  if (FilledFrom(text, wanted, height)) return wanted;
  // With the last top at {10,0} and the view at {12,0}, a wish for {13,0} gives {12,0}: it stays
  // instead of jumping up.
  return std::min(wanted, std::max(LastTop(text, height), from));
}

}  // namespace

bool FilledFrom(const TRowsOfText& text, TRowPosition from, std::uint64_t height) {
  std::uint64_t rows = 0;
  // The min keeps the unsigned difference from wrapping when `from` names a row its line does not
  // have.
  for (TRowPosition at = from; at.line < text.lines && rows < height; at = {at.line + 1, 0})
    rows += text.rowsOf(at.line) - std::min(at.row, text.rowsOf(at.line));
  return rows >= height;
}

TRowPosition WithinLastScreen(const TRowsOfText& text, TRowPosition top, std::uint64_t height) {
  return FilledFrom(text, top, height) ? top : std::min(top, LastTop(text, height));
}

std::vector<std::size_t> RowStarts(std::span<const host::Cell> cells, std::size_t width) {
  std::vector<std::size_t> starts{0};
  if (width == 0) return starts;
  for (std::size_t start = 0; cells.size() - start > width;) {
    std::size_t end = start + width;
    // At width 1 stepping back would leave end equal to start and the loop would not end. At width
    // 10, a wide character starting in column 9 moves to the next row, which starts at 9.
    if (width > 1 && (cells[end - 1].style & host::kWide)) --end;
    starts.push_back(end);
    start = end;
  }
  return starts;
}

std::size_t RowOfColumn(std::span<const std::size_t> starts, std::size_t column) {
  // The first start is skipped, so the result is never below 0. With starts 0, 10, 20, column 10
  // gives row 1 and column 25 row 2.
  return static_cast<std::size_t>(std::upper_bound(starts.begin() + 1, starts.end(), column) - starts.begin() - 1);
}

TRowPosition LastTop(const TRowsOfText& text, std::uint64_t height) {
  std::uint64_t wanted = height;
  for (std::uint64_t line = text.lines; line-- > 0;) {
    const std::uint64_t rows = text.rowsOf(line);
    // For 10 rows with a last line of 3 and 20 in the line before, 7 are still wanted there, so
    // the top is its row 13.
    if (rows >= wanted) return {line, rows - wanted};
    wanted -= rows;
  }
  return {0, 0};
}

TRowPosition MovedBy(const TRowsOfText& text, TRowPosition top, std::int64_t rows, std::uint64_t height) {
  if (rows < 0) return Up(text, top, static_cast<std::uint64_t>(-rows));
  return NoLowerThanLastScreen(text, Down(text, top, static_cast<std::uint64_t>(rows)), top, height);
}

std::optional<std::uint64_t> RowsBetween(const TRowsOfText& text, TRowPosition from, TRowPosition to,
                                         std::uint64_t within) {
  if (to < from) return std::nullopt;
  std::uint64_t rows = 0;
  for (; from.line < to.line; from = {from.line + 1, 0}) {
    rows += text.rowsOf(from.line) - from.row;
    if (rows >= within) return std::nullopt;
  }
  rows += to.row - from.row;
  if (rows >= within) return std::nullopt;
  return rows;
}

TRowPosition TopToShow(const TRowsOfText& text, TRowPosition top, TRowPosition at, std::uint64_t height) {
  // One row less than the height, so a row on the view's last line already counts as out of view.
  if (height > 1 && RowsBetween(text, top, at, height - 1)) return top;
  const TRowPosition wanted = at.row + 1 < height ? TRowPosition{at.line, 0} : at;
  if (FilledFrom(text, wanted, height)) return wanted;
  return LastTop(text, height);
}

int BarParts(std::uint64_t lines) {
  // Half of INT_MAX is shared among the lines: 1,000 lines get the full 1024 parts, 10,000,000
  // lines get 107.
  return static_cast<int>(std::clamp<std::uint64_t>((INT_MAX / 2) / std::max<std::uint64_t>(lines, 1), 1, kBarParts));
}

std::uint64_t BarValue(TRowPosition top, std::uint64_t rows, int parts) {
  const auto perLine = static_cast<std::uint64_t>(parts);
  return top.line * perLine + std::min(top.row, rows - 1) * perLine / std::max<std::uint64_t>(rows, 1);
}

TRowPosition BarTop(const TRowsOfText& text, std::uint64_t value, int parts) {
  if (text.lines == 0) return {0, 0};
  const auto perLine = static_cast<std::uint64_t>(parts);
  const std::uint64_t line = std::min(value / perLine, text.lines - 1);
  const std::uint64_t part = value / perLine > line ? perLine - 1 : value % perLine;
  // The first row whose value is the part's or more.
  const std::uint64_t rows = text.rowsOf(line);
  // Rounding up undoes the rounding down in BarValue: row 1 of 3 is part 341 of 1024, and (1023 +
  // 1023) / 1024 gives row 1 again, where rounding down would give 0.
  return {line, std::min((part * rows + perLine - 1) / perLine, rows - 1)};
}

}  // namespace textview
