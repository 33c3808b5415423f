/*
 * Splits lines into rows of one width, at least one cell, and tells which columns a row covers and
 * which row holds a column. At lays a line out on first use and keeps it in laidOut_. A shaped
 * line is answered from its own cells; for the others, counts, starts and cells are asked of
 * lines_ and kept in small windows.
 */
#include "textview/RowMap.h"

#include <algorithm>

namespace textview {

namespace {

// The rows of a line not shaped read at a time: more than a view has.
constexpr std::size_t kRowsRead = 64;

}  // namespace

TRowMap::TRowMap(TTextLines& lines, TLineColors colors, std::size_t width)
    : lines_(lines), colors_(colors), width_(std::max<std::size_t>(width, 1)) {}

TRowMap::TLaidOut& TRowMap::At(std::uint64_t n) {
  const auto found = laidOut_.find(n);
  if (found != laidOut_.end()) return found->second;
  TLaidOut laidOut{lines_.Shaped(n, colors_), {}, 0, {}, 0, {}, 0, {}};
  if (laidOut.shaped) {
    laidOut.starts = RowStarts(laidOut.shaped->cells, width_);
  } else {
    laidOut.width = static_cast<std::size_t>(lines_.ShapedWidth(n));
    laidOut.rows = lines_.ShapedRows(n, width_);
  }
  // References into an unordered_map stay valid when other entries are added, so RowEnd can hold
  // one while RowStart calls At again.
  return laidOut_.emplace(n, std::move(laidOut)).first->second;
}

const std::optional<TShapedLine>& TRowMap::Shaped(std::uint64_t n) { return At(n).shaped; }

std::uint64_t TRowMap::Rows(std::uint64_t n) {
  const TLaidOut& line = At(n);
  if (line.shaped) return line.starts.size();
  return line.rows.count;
}

std::size_t TRowMap::RowStart(std::uint64_t n, std::uint64_t row) {
  TLaidOut& line = At(n);
  if (line.shaped) return line.starts[std::min<std::size_t>(row, line.starts.size() - 1)];
  row = std::min(row, line.rows.count - 1);
  if (line.rows.even) return static_cast<std::size_t>(row) * width_;
  // The starts kept are a window from firstRow on: with firstRow 100 and 64 starts, rows 100 to
  // 163 are answered from it, and row 164 reads a new one.
  if (row < line.firstRow || row - line.firstRow >= line.rowStarts.size()) {
    line.firstRow = row;
    line.rowStarts = lines_.ShapedRowStarts(n, width_, row, kRowsRead);
  }
  return row - line.firstRow < line.rowStarts.size() ? static_cast<std::size_t>(line.rowStarts[row - line.firstRow]) : line.width;
}

std::size_t TRowMap::RowEnd(std::uint64_t n, std::uint64_t row) {
  const TLaidOut& line = At(n);
  if (line.shaped) return row + 1 < line.starts.size() ? line.starts[row + 1] : line.shaped->cells.size();
  if (!line.rows.even && row + 1 < line.rows.count) return RowStart(n, row + 1);
  // The last row ends with the line: at width 80, row 2 of a line of 200 cells runs from 160 to
  // min(240, 200) = 200.
  return std::min(RowStart(n, row) + width_, line.width);
}

std::span<const host::Cell> TRowMap::LongRowCells(std::uint64_t n, std::uint64_t row) {
  TLaidOut& line = At(n);
  const std::size_t first = RowStart(n, row), end = RowEnd(n, row);
  // A new part starts at this row and asks for 64 rows, 5120 cells at width 80, so the rows below
  // can come from it. Replacing it invalidates spans returned earlier for this line.
  if (first < line.from || end > line.from + line.part.size()) {
    line.from = first;
    line.part = lines_.ShapedPart(n, first, kRowsRead * width_, colors_);
  }
  const std::size_t at = std::min(first - line.from, line.part.size());
  return std::span<const host::Cell>(line.part).subspan(at, std::min(end - first, line.part.size() - at));
}

std::uint64_t TRowMap::RowOf(std::uint64_t n, std::size_t column) {
  const TLaidOut& line = At(n);
  if (line.shaped) return RowOfColumn(line.starts, column);
  if (line.rows.even) return std::min<std::uint64_t>(column / width_, Rows(n) - 1);
  return lines_.ShapedRowOf(n, width_, column);
}

TRowsOfText TRowMap::Text() {
  return {lines_.Count(), [this](std::uint64_t n) { return Rows(n); }};
}

std::vector<TShownRow> TRowMap::RowsFrom(TRowPosition top, std::uint64_t height) {
  std::vector<TShownRow> rows;
  // A top.row beyond the rows of its line adds nothing, and the next line begins at row 0.
  for (TRowPosition at = top; at.line < lines_.Count() && rows.size() < height; at = {at.line + 1, 0}) {
    for (; at.row < Rows(at.line) && rows.size() < height; ++at.row)
      rows.push_back({at.line, at.row, RowStart(at.line, at.row), RowEnd(at.line, at.row)});
  }
  return rows;
}

}  // namespace textview
