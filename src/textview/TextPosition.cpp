/*
 * Works out the lines in view, numbered from 1: first from the view's height, then, when wrapped,
 * from the rows laid out.
 */
#include <algorithm>

#include "textview/TextScroller.h"

namespace textview {

services::TViewPosition TTextScroller::Position() {
  const std::uint64_t count = Lines ? Lines->Count() : 0;
  const auto top = static_cast<std::uint64_t>(std::max(delta.y, 0));
  const auto rows = static_cast<std::uint64_t>(std::max(size.y, 0));
  services::TViewPosition position;
  position.first = count == 0 ? 0 : std::min(top + 1, count);
  // Top 10, 25 rows and 30 lines give first 11 and end 30.
  position.end = std::min(top + rows, count);
  // Wrapped, the view's rows hold fewer lines: the last is that of its last row.
  if (wrapping_ && count > 0) {
    TRowMap map = WrappedRows(Gutter());
    const std::vector<TShownRow> shown = map.RowsFrom(Top(), rows);
    if (!shown.empty()) {
      position.end = shown.back().line + 1;
      // Rows count from 0: row 1 of 4 gives 2 / 4 = 0.5.
      position.lastLineShown = static_cast<double>(shown.back().row + 1) / static_cast<double>(map.Rows(shown.back().line));
    }
  }
  position.total = count;
  position.final = Lines && Lines->Counted() && Lines->Source().Complete();
  return position;
}

}  // namespace textview
