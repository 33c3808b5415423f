// How a text scroller lays out its rows: lines wrapped at the width beside the gutter,
// the top of the view a line and a row within it, moves by rows, and the gutter of line
// numbers.
#include <algorithm>

#include "textview/LineGutter.h"
#include "textview/TextScroller.h"
#include "textview/WrapLayout.h"
#include "tv/Colors.h"
#include "tv/Keys.h"
#include "tv/ScrollBar.h"

using namespace tv;

namespace textview {

void TTextScroller::SetWrapping(bool on) {
  if (on == wrapping_ || !Lines) return;
  const auto line = static_cast<std::uint64_t>(delta.y);
  wrapping_ = on;
  topRow_ = 0;
  UpdateLimits();
  ShowLine(line);
}

void TTextScroller::SetNumbering(bool on) {
  if (on == numbering_ || !Lines) return;
  numbering_ = on;
  UpdateLimits();
  KeepTop();
}

// After the width for the text changed: the top row, where the top line still has it.
void TTextScroller::KeepTop() {
  if (!wrapping_) return;
  TRowMap map = WrappedRows(Gutter());
  const TRowPosition top{static_cast<std::uint64_t>(delta.y), topRow_};
  if (top.line >= Lines->Count()) return SetTop({0, 0});
  SetTop(WithinLastScreen(map.Text(), {top.line, std::min(top.row, map.Rows(top.line) - 1)},
                          static_cast<std::uint64_t>(size.y)));
}

void TTextScroller::ShowLine(std::uint64_t n) {
  if (!wrapping_) return scrollTo(delta.x, ScrollRange(n));
  SetTop(WithinLastScreen(WrappedRows(Gutter()).Text(), {n, 0}, static_cast<std::uint64_t>(size.y)));
}

void TTextScroller::ShowMatch(const TTextMatch& shown) {
  const auto gutter = static_cast<int>(Gutter());
  if (!wrapping_) {
    const TPoint to = DeltaToShow(shown, delta, {size.x - gutter, size.y}, {limit.x - gutter, limit.y});
    return scrollTo(to.x, to.y);
  }
  TRowMap map = WrappedRows(static_cast<std::size_t>(gutter));
  const TRowPosition at{shown.line, map.RowOf(shown.line, shown.column)};
  SetTop(TopToShow(map.Text(), Top(), at, static_cast<std::uint64_t>(size.y)));
}

std::uint64_t TTextScroller::LastLineInView() {
  const auto top = static_cast<std::uint64_t>(delta.y);
  const auto height = static_cast<std::uint64_t>(std::max(size.y, 1));
  if (!wrapping_ || !Lines) return top + height - 1;
  const std::vector<TShownRow> rows = WrappedRows(Gutter()).RowsFrom(Top(), height);
  return rows.size() < height || rows.empty() ? top + height - 1 : rows.back().line;
}

int TTextScroller::ScrollRange(std::uint64_t value) {
  return static_cast<int>(std::min<std::uint64_t>(value, INT_MAX / 2));
}

TRowPosition TTextScroller::Top() const { return {static_cast<std::uint64_t>(delta.y), wrapping_ ? topRow_ : 0}; }

void TTextScroller::SetTop(TRowPosition top) {
  topRow_ = top.row;
  settingTop_ = true;
  if (vScrollBar)
    vScrollBar->setValue(ScrollRange(top.line));
  else
    delta.y = ScrollRange(top.line);
  settingTop_ = false;
  drawView();
}

// The bar moved by its own keys or mouse: its line from the first row, and its last
// value the last screen.
void TTextScroller::scrollDraw() {
  if (wrapping_ && !settingTop_ && vScrollBar && vScrollBar->value != delta.y) {
    TRowMap map = WrappedRows(Gutter());
    const auto height = static_cast<std::uint64_t>(size.y);
    const TRowPosition wanted{static_cast<std::uint64_t>(vScrollBar->value), 0};
    const TRowPosition top = vScrollBar->value == vScrollBar->maxVal ? LastTop(map.Text(), height)
                                                                     : WithinLastScreen(map.Text(), wanted, height);
    topRow_ = top.row;
    if (top.line != wanted.line) return SetTop(top);
  }
  TScroller::scrollDraw();
  // The gutter widens and narrows with the numbers in view, and the range beside it.
  if (numbering_ && !wrapping_ && Lines) SetViewLimits();
}

bool TTextScroller::MoveByRows(ushort key) {
  const int page = std::max(size.y - 1, 1);
  switch (key) {
    case kbUp: MoveRows(-1); break;
    case kbDown: MoveRows(1); break;
    case kbPgUp: MoveRows(-page); break;
    case kbPgDn: MoveRows(page); break;
    case kbCtrlPgUp: SetTop({0, 0}); break;
    default: return false;
  }
  return true;
}

void TTextScroller::MoveRows(std::int64_t rows) {
  SetTop(MovedBy(WrappedRows(Gutter()).Text(), Top(), rows, static_cast<std::uint64_t>(size.y)));
}

bool TTextScroller::AtEnd() {
  if (!wrapping_) return delta.y + size.y >= limit.y;
  return !FilledFrom(WrappedRows(Gutter()).Text(), Top(), static_cast<std::uint64_t>(size.y) + 1);
}

void TTextScroller::ShowLastScreen() {
  if (!wrapping_) return scrollTo(delta.x, limit.y - size.y);
  SetTop(LastTop(WrappedRows(EndGutter()).Text(), static_cast<std::uint64_t>(size.y)));
}

// Wrapped, the bar's value is the top line, up to the last screen's once every line is
// known (and up to the last line while they are counted); the horizontal bar rests.
void TTextScroller::SetViewLimits() {
  const int lines = ScrollRange(Lines->Count());
  if (!wrapping_) return setLimit(ScrollRange(Lines->Widest() + Gutter()), lines);
  std::uint64_t last = Lines->Count() > 0 ? Lines->Count() - 1 : 0;
  if (Lines->Counted()) last = LastTop(WrappedRows(EndGutter()).Text(), static_cast<std::uint64_t>(size.y)).line;
  setLimit(size.x, ScrollRange(last) + size.y);
}

TRowMap TTextScroller::WrappedRows(std::size_t gutter) {
  return TRowMap(*Lines, *longLines_, TextColors(), static_cast<std::size_t>(std::max(size.x, 1)) - gutter);
}

std::size_t TTextScroller::Gutter() {
  if (!numbering_ || size.x <= 0) return 0;
  const auto columns = static_cast<std::size_t>(size.x);
  const std::uint64_t bound = std::min(Lines->Count(), static_cast<std::uint64_t>(delta.y) + static_cast<std::uint64_t>(size.y));
  if (!wrapping_) return std::min(GutterWidth(bound), columns - 1);
  return std::min(FittingGutterWidth(bound, columns,
                                     [this](std::size_t width) {
                                       TRowMap map(*Lines, *longLines_, TextColors(), width);
                                       const std::vector<TShownRow> rows = map.RowsFrom(Top(), static_cast<std::uint64_t>(size.y));
                                       return rows.empty() ? std::uint64_t{1} : rows.back().line + 1;
                                     }),
                  columns - 1);
}

// At the end the largest number is the last line's.
std::size_t TTextScroller::EndGutter() {
  if (!numbering_ || size.x <= 0) return 0;
  return std::min(GutterWidth(Lines->Count()), static_cast<std::size_t>(size.x) - 1);
}

std::vector<TShownRow> TTextScroller::UnwrappedRows(std::size_t gutter) {
  std::vector<TShownRow> rows;
  const auto first = static_cast<std::size_t>(delta.x);
  const std::size_t end = first + static_cast<std::size_t>(size.x) - gutter;
  for (auto n = static_cast<std::uint64_t>(delta.y); n < Lines->Count() && rows.size() < static_cast<std::size_t>(size.y); ++n)
    rows.push_back({n, 0, first, end});
  return rows;
}

void TTextScroller::DrawGutter(TDrawBuffer& b, std::size_t width, const TShownRow& row) {
  if (width == 0) return;
  const TColorScheme& scheme = colors();
  // The frame's attribute, as the frame shows it.
  const uchar color = getState(sfActive) && getState(sfSelected) ? scheme.frameActive : scheme.framePassive;
  const std::optional<std::uint64_t> number = row.row == 0 ? std::optional(row.line + 1) : std::nullopt;
  b.moveStr(0, GutterText(number, width), color, static_cast<int>(width));
}

void TTextScroller::DrawRow(TDrawBuffer& b, int x, const TShownRow& row, const std::optional<TShapedLine>& line, uchar color) {
  const std::size_t count = row.end - row.first;
  if (line) {
    if (row.first < line->cells.size())
      b.moveCells(x, std::span(line->cells).subspan(row.first, std::min(count, line->cells.size() - row.first)));
    return;
  }
  const std::u32string cells =
      wrapping_ ? longLines_->Cells(row.line, row.first, count) : Lines->Cells(row.line, row.first, count);
  if (!cells.empty()) b.moveStr(x, cells, color, static_cast<int>(count));
}

std::vector<TMatchMark> TTextScroller::LineMarks(std::uint64_t n, const std::optional<TShapedLine>& line) {
  if (!Marker && !(Match && Match->line == n)) return {};
  return MatchMarks(Marker.get(), *Lines, n, line ? &*line : nullptr, Match);
}

void TTextScroller::PaintRowMarks(TDrawBuffer& b, int x, const TShownRow& row, const std::vector<TMatchMark>& marks) {
  const std::size_t room = static_cast<std::size_t>(std::max(size.x - x, 0));
  PaintMarks(b, marks, row.first, std::min(row.end, row.first + room), x, getColor(2), getColor(3));
}

void TTextScroller::setState(ushort aState, bool enable) {
  TScroller::setState(aState, enable);
  if (numbering_ && (aState & (sfActive | sfSelected))) drawView();
}

}  // namespace textview
