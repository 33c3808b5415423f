// Long lines wrapped onto the rows of a view: each line takes as many rows as it needs,
// broken at the view's width cell by cell; a wide character that does not fit the last
// column starts the next row. The top of the view is a line and a row within that line,
// so that no line but those in view is ever laid out.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "host/cells/TerminalBackend.h"

namespace textview {

// The columns at which the rows of a shaped line start: one row at least, for an empty
// line too.
std::vector<std::size_t> RowStarts(std::span<const host::Cell> cells, std::size_t width);

// The row that shows `column` (the last row for a column past the line's end).
std::size_t RowOfColumn(std::span<const std::size_t> starts, std::size_t column);

struct TRowPosition {
  std::uint64_t line = 0;
  std::uint64_t row = 0;
  auto operator<=>(const TRowPosition&) const = default;
};

// The rows of the text's lines, one row at least for each.
struct TRowsOfText {
  std::uint64_t lines = 0;
  std::function<std::uint64_t(std::uint64_t line)> rowsOf;
};

// The top of the last screen of `height` rows (the first row when all rows fit).
TRowPosition LastTop(const TRowsOfText& text, std::uint64_t height);

// Whether `height` rows follow from `from` on, itself included.
bool FilledFrom(const TRowsOfText& text, TRowPosition from, std::uint64_t height);

// The top, or the top of the last screen when fewer than `height` rows follow it.
TRowPosition WithinLastScreen(const TRowsOfText& text, TRowPosition top, std::uint64_t height);

// The top moved by `rows` (up when negative), no further than the first row, nor past
// the top of the last screen.
TRowPosition MovedBy(const TRowsOfText& text, TRowPosition top, std::int64_t rows, std::uint64_t height);

// How many rows `to` lies below `from`, when that is fewer than `within`.
std::optional<std::uint64_t> RowsBetween(const TRowsOfText& text, TRowPosition from, TRowPosition to,
                                         std::uint64_t within);

// The top that shows row `at` while moving as little as possible: the top stays when
// `at` is in view above its last row; otherwise its line is shown from its first row,
// or from `at` itself when that lies too far down its line. Never past the last screen.
TRowPosition TopToShow(const TRowsOfText& text, TRowPosition top, TRowPosition at, std::uint64_t height);

// The vertical scroll bar of a wrapped view counts parts of lines: the top line, and how
// far down that line's rows the top stands, so that its thumb moves within long lines
// too. As many parts to a line as a bar of int values holds for the text's lines, at
// most kBarParts.
inline constexpr int kBarParts = 1024;
int BarParts(std::uint64_t lines);
// The bar's value for a top whose line has `rows` rows.
std::uint64_t BarValue(TRowPosition top, std::uint64_t rows, int parts);
// The top at a value of the bar (its line below text.lines).
TRowPosition BarTop(const TRowsOfText& text, std::uint64_t value, int parts);

}  // namespace textview
