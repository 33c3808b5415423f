#include "tv/Desktop.h"

#include <algorithm>


#include "tv/DrawBuffer.h"
#include "tv/Window.h"

namespace tv {

TBackground::TBackground(const TRect& bounds, char32_t aPattern) : TView(bounds), pattern(aPattern) {
  growMode = gfGrowHiX | gfGrowHiY;
}

void TBackground::draw() {
  TDrawBuffer b(size.x);
  b.moveChar(0, pattern, colors::kDesktop, size.x);
  writeLine(0, 0, size.x, size.y, b);
}

TDeskTop::TDeskTop(const TRect& bounds) : TGroup(bounds) {
  growMode = gfGrowHiX | gfGrowHiY;
  background = insert(std::make_unique<TBackground>(getExtent(), colors::kDesktopPattern));
}

std::vector<TView*> TDeskTop::tileableWindows() const {
  // Front to back.
  std::vector<TView*> windows;
  forEach([&](TView* v) {
    if (v != background && (v->options & ofTileable) && v->getState(sfVisible)) windows.push_back(v);
  });
  return windows;
}

void TDeskTop::tile(const TRect& r) {
  const std::vector<TView*> windows = tileableWindows();
  const int n = static_cast<int>(windows.size());
  if (n == 0) return;
  // Columns side by side; the first columns take one window fewer when n is not even.
  int cols = 1;  // the smallest square of columns that holds them
  while (cols * cols < n) ++cols;
  const int baseRows = n / cols;
  const int extra = n % cols;  // the last `extra` columns take one window more
  int index = 0;
  for (int col = 0; col < cols; ++col) {
    const int rows = baseRows + (col >= cols - extra ? 1 : 0);
    const int x0 = r.a.x + r.width() * col / cols;
    const int x1 = r.a.x + r.width() * (col + 1) / cols;
    for (int row = 0; row < rows && index < n; ++row, ++index) {
      const int y0 = r.a.y + r.height() * row / rows;
      const int y1 = r.a.y + r.height() * (row + 1) / rows;
      TRect bounds(x0, y0, x1, y1);
      windows[index]->locate(bounds);
    }
  }
  drawView();
}

void TDeskTop::cascade(const TRect& r) {
  const std::vector<TView*> windows = tileableWindows();
  const int n = static_cast<int>(windows.size());
  if (n == 0) return;
  TPoint min, max;
  windows.front()->sizeLimits(min, max);
  // Too many windows for the room: the offsets stop growing where the minimum would break.
  const int room = std::max(0, std::min(r.width() - min.x, r.height() - min.y));
  // The front window gets the largest offset.
  for (int i = 0; i < n; ++i) {
    const int offset = std::min(n - 1 - i, room);
    TRect bounds(r.a.x + offset, r.a.y + offset, r.b.x, r.b.y);
    windows[i]->locate(bounds);
  }
  drawView();
}

void TDeskTop::changeBounds(const TRect& bounds) {
  TGroup::changeBounds(bounds);
  for (TView* view : children()) {
    if (view == background) continue;
    centerView(view);
    if (view->origin.x >= size.x) view->origin.x = std::max(0, size.x - view->size.x);
    if (view->origin.y >= size.y) view->origin.y = std::max(0, size.y - view->size.y);
  }
  drawView();
}

bool TDeskTop::IsWindowToSelect(TView* view) const {
  return view != background && (view->options & ofSelectable) && view->getState(sfVisible);
}

void TDeskTop::handleEvent(TEvent& event) {
  TGroup::handleEvent(event);
  if (event.what != evCommand) return;
  switch (event.message.command) {
    case cmNext: {
      // The window behind all the others comes to the front.
      const std::vector<TView*> views = children();  // from the back to the front
      const auto last = std::find_if(views.begin(), views.end(), [&](TView* v) { return IsWindowToSelect(v); });
      if (last != views.end() && *last != current && valid(cmReleasedFocus)) (*last)->select();
      clearEvent(event);
      break;
    }
    case cmPrev: {
      // The selected window goes to the back, just in front of the background; the one
      // behind it comes to the front.
      TView* front = current;
      if (front && front != background && valid(cmReleasedFocus)) {
        front->putInFrontOf(background);
        if (TView* next = firstThat([&](TView* v) { return IsWindowToSelect(v); })) next->select();
      }
      clearEvent(event);
      break;
    }
    default:
      break;
  }
}

}  // namespace tv
