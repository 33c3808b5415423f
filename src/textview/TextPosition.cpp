#include <algorithm>

#include "textview/TextScroller.h"

namespace textview {

services::TViewPosition TTextScroller::Position() {
  const std::uint64_t count = Lines ? Lines->Count() : 0;
  const auto top = static_cast<std::uint64_t>(std::max(delta.y, 0));
  const auto rows = static_cast<std::uint64_t>(std::max(size.y, 0));
  services::TViewPosition position;
  position.first = count == 0 ? 0 : std::min(top + 1, count);
  position.end = std::min(top + rows, count);
  // Wrapped, the view's rows hold fewer lines: the last is that of its last row.
  if (wrapping_ && count > 0) {
    const std::vector<TShownRow> shown = WrappedRows(Gutter()).RowsFrom(Top(), rows);
    if (!shown.empty()) position.end = shown.back().line + 1;
  }
  position.total = count;
  position.final = Lines && Lines->Counted() && Lines->Source().Complete();
  return position;
}

}  // namespace textview
