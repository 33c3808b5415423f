// The rows that the lines of a text take when they wrap at one width, each line laid
// out once while the map lives (for one drawing or one move of the view).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "textview/LineShaping.h"
#include "textview/TextLines.h"
#include "textview/WrapLayout.h"

namespace textview {

// A row of a view: which line it shows, from which column up to which.
struct TShownRow {
  std::uint64_t line = 0;
  std::uint64_t row = 0;  // of the line's rows
  std::size_t first = 0;
  std::size_t end = 0;
};

class TRowMap {
 public:
  TRowMap(TTextLines& lines, TLineColors colors, std::size_t width);

  // Line n as shaped; nothing for a line longer than what is kept of it, whose cells
  // are read a row at a time (TTextLines::ShapedPart).
  const std::optional<TShapedLine>& Shaped(std::uint64_t n);
  std::uint64_t Rows(std::uint64_t n);
  // The cells of a row of a line not shaped, read with the rows after it.
  std::span<const host::Cell> LongRowCells(std::uint64_t n, std::uint64_t row);
  // The first column of a row of line n, and the column after it.
  std::size_t RowStart(std::uint64_t n, std::uint64_t row);
  std::size_t RowEnd(std::uint64_t n, std::uint64_t row);
  // The row of line n that shows `column`.
  std::uint64_t RowOf(std::uint64_t n, std::size_t column);
  // The lines known so far, valid while the map lives.
  TRowsOfText Text();
  // The rows of a view of `height` rows from `top` on, as far as the text goes.
  std::vector<TShownRow> RowsFrom(TRowPosition top, std::uint64_t height);
  std::size_t Width() const { return width_; }

 private:
  struct TLaidOut {
    std::optional<TShapedLine> shaped;
    std::vector<std::size_t> starts;  // of a shaped line's rows
    // Of a line not shaped: its width in cells, its rows, and where some of them start
    // (from row `firstRow` on) when they are not each as wide as the view.
    std::size_t width = 0;
    TLongLineShapes::TRows rows;
    std::uint64_t firstRow = 0;
    std::vector<std::uint64_t> rowStarts;
    // Of a line not shaped, the cells of some of its rows, from column `from` on.
    std::size_t from = 0;
    std::vector<host::Cell> part;
  };
  TLaidOut& At(std::uint64_t n);

  TTextLines& lines_;
  TLineColors colors_;
  std::size_t width_;
  std::unordered_map<std::uint64_t, TLaidOut> laidOut_;
};

}  // namespace textview
