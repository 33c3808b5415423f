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

// The top line is noted first, because new limits may move delta.y. topRow_ is zeroed before
// UpdateLimits, which lays rows out from Top(): a row number of the old mode means nothing in the
// new one.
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
  // Taken while the old gutter still applies. The switch changes the width of the text, so the
  // same row number would then start at another column.
  const std::size_t column = TopColumn();
  numbering_ = on;
  UpdateLimits();
  KeepTop(column);
}

std::size_t TTextScroller::TopColumn() {
  if (!wrapping_ || !Lines || static_cast<std::uint64_t>(delta.y) >= Lines->Count()) return 0;
  return WrappedRows(Gutter()).RowStart(static_cast<std::uint64_t>(delta.y), topRow_);
}

// After the width for the text changed: the row that now shows the column the top row
// started with.
void TTextScroller::KeepTop(std::size_t column) {
  if (!wrapping_) return;
  const auto line = static_cast<std::uint64_t>(delta.y);
  if (line >= Lines->Count()) return SetTop({0, 0});
  TRowMap map = WrappedRows(Gutter());
  // The column is what survives a new width, not the row. Were rows cut at exactly 40 cells, row 2
  // would start at column 80; at 20 cells that column starts row 4.
  SetTop(WithinLastScreen(map.Text(), {line, map.RowOf(line, column)}, static_cast<std::uint64_t>(size.y)));
}

void TTextScroller::ShowLine(std::uint64_t n) {
  if (!wrapping_) return scrollTo(delta.x, ScrollRange(n));
  SetTop(WithinLastScreen(WrappedRows(Gutter()).Text(), {n, 0}, static_cast<std::uint64_t>(size.y)));
}

void TTextScroller::ShowMatch(const TTextMatch& shown) {
  const auto gutter = static_cast<int>(Gutter());
  if (!wrapping_) {
    // SetViewLimits adds the gutter to the horizontal limit, and the gutter covers cells of the
    // view, so it is taken off both to compare text columns with text columns.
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
  // Too few rows to fill the view means the text ends within it. The answer is then the same as
  // unwrapped, a line past the end: top 10 and height 25 give 34.
  return rows.size() < height || rows.empty() ? top + height - 1 : rows.back().line;
}

int TTextScroller::ScrollRange(std::uint64_t value) {
  // Half of INT_MAX leaves room to add the view's height, as SetViewLimits does, without
  // overflowing an int.
  return static_cast<int>(std::min<std::uint64_t>(value, INT_MAX / 2));
}

TRowPosition TTextScroller::Top() const { return {static_cast<std::uint64_t>(delta.y), wrapping_ ? topRow_ : 0}; }

// Unwrapped, the bar's value is the top line, so moving the bar moves the view. Wrapped, the bar
// counts parts of lines, so delta.y is set directly and the bar follows. topRow_ is set first,
// since the layout behind the bar's value reads it through Top().
void TTextScroller::SetTop(TRowPosition top) {
  topRow_ = top.row;
  if (!wrapping_ || !vScrollBar) {
    const TSettingTop setting(settingTop_);
    if (vScrollBar)
      vScrollBar->setValue(ScrollRange(top.line));
    else
      delta.y = ScrollRange(top.line);
  } else {
    delta.y = ScrollRange(top.line);
    ShowTopOnBar();
  }
  drawView();
}

void TTextScroller::ShowTopOnBar() {
  TRowMap map = WrappedRows(Gutter());
  const TRowPosition top = Top();
  // An empty text has no line at the top to lay out, so it counts as one row.
  const std::uint64_t rows = top.line < Lines->Count() ? map.Rows(top.line) : 1;
  // Remembered before the bar moves: scrollDraw takes the difference from barValue_ as the user's
  // move.
  barValue_ = ScrollRange(BarValue(top, rows, BarParts(Lines->Count())));
  const TSettingTop setting(settingTop_);
  vScrollBar->setValue(barValue_);
}

// Wrapped, the bar moved by its mouse: an arrow a row, a page area a page of rows, the
// thumb to its part of the text (the last screen at its end).
void TTextScroller::scrollDraw() {
  if (!wrapping_ || !vScrollBar) {
    TScroller::scrollDraw();
    // The gutter widens and narrows with the numbers in view, and the range beside it.
    if (numbering_ && Lines) SetViewLimits();
    return;
  }
  if (hScrollBar && hScrollBar->value != delta.x) {
    delta.x = hScrollBar->value;
    drawView();
  }
  // A move made by the view itself ends here; otherwise setting the bar from SetTop would scroll
  // the text again.
  if (settingTop_ || vScrollBar->value == barValue_) return;
  const int moved = vScrollBar->value - barValue_;
  if (moved == kBarRow || moved == -kBarRow) return MoveRows(moved / kBarRow);
  // In a view of 25 rows, a bar going from 40 to 42 moves the text 24 rows down; from 40 to 39 it
  // is one row up.
  if (moved == kBarPage || moved == -kBarPage) return MoveRows(moved / kBarPage * std::max(size.y - 1, 1));
  TRowMap map = WrappedRows(Gutter());
  const auto height = static_cast<std::uint64_t>(size.y);
  // The bar's end stands for the last screen only once all lines are counted. Until then the value
  // is turned into a position like any other.
  if (vScrollBar->value == vScrollBar->maxVal && Lines->Counted()) return SetTop(LastTop(map.Text(), height));
  const auto value = static_cast<std::uint64_t>(vScrollBar->value);
  SetTop(WithinLastScreen(map.Text(), BarTop(map.Text(), value, BarParts(Lines->Count())), height));
}

bool TTextScroller::MoveByRows(ushort key) {
  // A page is one row less than the view, so one row stays in sight, but at least one row so that
  // a tiny view still moves.
  const int page = std::max(size.y - 1, 1);
  switch (key) {
    case kbUp: MoveRows(-1); break;
    case kbDown: MoveRows(1); break;
    case kbPgUp: MoveRows(-page); break;
    case kbPgDn: MoveRows(page); break;
    case kbCtrlPgUp: SetTop({0, 0}); break;
    case kbHome: SetTop({static_cast<std::uint64_t>(delta.y), 0}); break;
    case kbEnd: ShowEndOfTopLine(); break;
    default: return false;
  }
  return true;
}

// The top line's last rows fill the view, its last row at the bottom.
void TTextScroller::ShowEndOfTopLine() {
  if (static_cast<std::uint64_t>(delta.y) >= Lines->Count()) return;
  TRowMap map = WrappedRows(Gutter());
  const auto line = static_cast<std::uint64_t>(delta.y);
  const auto height = static_cast<std::uint64_t>(size.y);
  const std::uint64_t rows = map.Rows(line);
  // A line of 30 rows in a view of 25 gets top row 5, showing rows 5 to 29. A line that fits
  // starts at row 0.
  SetTop(WithinLastScreen(map.Text(), {line, rows > height ? rows - height : 0}, height));
}

void TTextScroller::MoveRows(std::int64_t rows) {
  SetTop(MovedBy(WrappedRows(Gutter()).Text(), Top(), rows, static_cast<std::uint64_t>(size.y)));
}

bool TTextScroller::AtEnd() {
  if (!wrapping_) return delta.y + size.y >= limit.y;
  // Asks for one row more than the view holds: if 26 rows cannot be filled from the top of a
  // 25-row view, nothing follows it.
  return !FilledFrom(WrappedRows(Gutter()).Text(), Top(), static_cast<std::uint64_t>(size.y) + 1);
}

void TTextScroller::ShowLastScreen() {
  if (!wrapping_) return scrollTo(delta.x, limit.y - size.y);
  // Laid out beside the gutter of the last line's number, since Gutter() would measure for the
  // present top, where numbers may be narrower and rows break elsewhere.
  SetTop(LastTop(WrappedRows(EndGutter()).Text(), static_cast<std::uint64_t>(size.y)));
}

// Wrapped, the bar's values are parts of lines (BarValue), up to the last screen's top
// once every line is known (and through the last line while they are counted); the
// horizontal bar rests.
void TTextScroller::SetViewLimits() {
  const int lines = ScrollRange(Lines->Count());
  if (!wrapping_) return setLimit(ScrollRange(Lines->Widest() + Gutter()), lines);
  const int parts = BarParts(Lines->Count());
  // Were there 4 parts to a line, 1000 lines would give 3999 as the last value. The floor of 1
  // keeps an empty text at 0 instead of wrapping below it.
  std::uint64_t last = std::max<std::uint64_t>(Lines->Count() * static_cast<std::uint64_t>(parts), 1) - 1;
  if (Lines->Counted() && Lines->Count() > 0) {
    TRowMap map = WrappedRows(EndGutter());
    const TRowPosition end = LastTop(map.Text(), static_cast<std::uint64_t>(size.y));
    last = BarValue(end, map.Rows(end.line), parts);
  }
  {
    const TSettingTop setting(settingTop_);
    // The limit includes the view's height, so the largest top value is `last`. A width equal to
    // the view's leaves nothing to scroll sideways.
    setLimit(size.x, ScrollRange(last) + size.y);
    // Steps of 1 and 2 are signals for scrollDraw, not distances; it turns them into a row or a
    // page.
    if (vScrollBar) vScrollBar->setStep(kBarPage, kBarRow);
  }
  if (vScrollBar) ShowTopOnBar();
}

// The gutter must be narrower than the view, or the unsigned subtraction wraps. Gutter and
// EndGutter keep to this by stopping at one column less.
TRowMap TTextScroller::WrappedRows(std::size_t gutter) {
  return TRowMap(*Lines, TextColors(), static_cast<std::size_t>(std::max(size.x, 1)) - gutter);
}

// The number the last of `lines` lines carries (numbers grow with the lines).
std::uint64_t TTextScroller::LargestNumber(std::uint64_t lines) {
  return lines == 0 ? 0 : Lines->Source().NumberOf(lines - 1);
}

std::size_t TTextScroller::Gutter() {
  if (!numbering_ || size.x <= 0) return 0;
  const auto columns = static_cast<std::size_t>(size.x);
  const std::uint64_t bound = std::min(Lines->Count(), static_cast<std::uint64_t>(delta.y) + static_cast<std::uint64_t>(size.y));
  if (!wrapping_) return std::min(GutterWidth(LargestNumber(bound)), columns - 1);
  // Wrapped, the gutter's width decides how many lines fit, and their numbers decide the gutter's
  // width. Trial widths are therefore laid out until one fits. The callback builds its own map,
  // because WrappedRows needs the gutter that is being sought.
  return std::min(FittingGutterWidth(LargestNumber(bound), columns,
                                     [this](std::size_t width) {
                                       TRowMap map(*Lines, TextColors(), width);
                                       const std::vector<TShownRow> rows = map.RowsFrom(Top(), static_cast<std::uint64_t>(size.y));
                                       return rows.empty() ? std::uint64_t{1} : LargestNumber(rows.back().line + 1);
                                     }),
                  columns - 1);
}

// At the end the largest number is the last line's.
std::size_t TTextScroller::EndGutter() {
  if (!numbering_ || size.x <= 0) return 0;
  return std::min(GutterWidth(LargestNumber(Lines->Count())), static_cast<std::size_t>(size.x) - 1);
}

std::vector<TShownRow> TTextScroller::UnwrappedRows(std::size_t gutter) {
  std::vector<TShownRow> rows;
  const auto first = static_cast<std::size_t>(delta.x);
  // From offset 10, a view of 80 cells with a gutter of 6 shows columns 10 up to but not including
  // 84.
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
  // Only a line's first row carries its number; the rows it is wrapped onto pass none.
  const std::optional<std::uint64_t> number = row.row == 0 ? std::optional(Lines->Source().NumberOf(row.line)) : std::nullopt;
  b.moveStr(0, GutterText(number, width), color, static_cast<int>(width));
}

void TTextScroller::DrawRow(TDrawBuffer& b, int x, const TShownRow& row, const std::optional<TShapedLine>& line,
                            TRowMap* map) {
  const std::size_t count = row.end - row.first;
  if (line) {
    // A row beginning past the line's end draws nothing, and the blanks draw() put in the buffer
    // stay.
    if (row.first < line->cells.size())
      b.moveCells(x, std::span(line->cells).subspan(row.first, std::min(count, line->cells.size() - row.first)));
    return;
  }
  // A line without a shaping of its own is drawn piecewise: wrapped, the map supplies the row's
  // cells; unwrapped, just the columns in view are shaped.
  if (map) return b.moveCells(x, map->LongRowCells(row.line, row.row));
  b.moveCells(x, Lines->ShapedPart(row.line, row.first, count, TextColors()));
}

std::vector<TMatchMark> TTextScroller::LineMarks(std::uint64_t n, const std::optional<TShapedLine>& line) {
  // Leaves early when no search marks lines and the current match is elsewhere, which spares the
  // matching.
  if (!Marker && !(Match && Match->line == n)) return {};
  return MatchMarks(Marker.get(), *Lines, n, line ? &*line : nullptr, Match);
}

void TTextScroller::PaintRowMarks(TDrawBuffer& b, int x, const TShownRow& row, const std::vector<TMatchMark>& marks) {
  // The row's end is held to the cells right of x, so marks do not run past the view.
  const std::size_t room = static_cast<std::size_t>(std::max(size.x - x, 0));
  PaintMarks(b, marks, row.first, std::min(row.end, row.first + room), x, getColor(2), getColor(3));
}

void TTextScroller::setState(ushort aState, bool enable) {
  TScroller::setState(aState, enable);
  // The gutter wears the frame's colour, which changes with these two states, so the view must be
  // redrawn along with the frame.
  if (numbering_ && (aState & (sfActive | sfSelected))) drawView();
}

}  // namespace textview
