/*
 * Keeps a view's scroll offset in step with two optional scroll bars, whose values decide where
 * the view stands. The wheel and scrollTo only set a bar's value; delta follows when a
 * cmScrollBarChanged broadcast naming one of the bars reaches handleEvent, which calls scrollDraw.
 * In the other direction, setLimit turns the content size and view size into the bars' ranges.
 */
#include "tv/Scroller.h"

#include "tv/ScrollBar.h"

namespace tv {

TScroller::TScroller(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar)
    : TView(bounds), hScrollBar(aHScrollBar), vScrollBar(aVScrollBar) {
  options |= ofSelectable;
  eventMask |= evBroadcast | evMouseWheel;
}

uchar TScroller::getColor(ushort index) {
  if (index == 3) return colors().scrollerMatch;
  return index == 2 ? colors().scrollerSelected : colors().scrollerNormal;
}

void TScroller::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  if (event.what == evMouseWheel && vScrollBar) {
    vScrollBar->setValue(vScrollBar->value + event.mouse.wheel * kWheelRows * vScrollBar->arStep);
    clearEvent(event);
  }
  // The last test is needed when a bar is missing: a null infoPtr would otherwise match the null
  // bar pointer.
  if (event.what == evBroadcast && event.message.command == cmScrollBarChanged &&
      (event.message.infoPtr == hScrollBar || event.message.infoPtr == vScrollBar) && event.message.infoPtr) {
    scrollDraw();
  }
}

void TScroller::scrollDraw() {
  const TPoint d{hScrollBar ? hScrollBar->value : 0, vScrollBar ? vScrollBar->value : 0};
  if (d != delta) {
    // The cursor moves against the scrolling and so stays on the same content: at column 12,
    // scrolling from 0 to 5 puts it at 7.
    setCursor(cursor.x + delta.x - d.x, cursor.y + delta.y - d.y);
    delta = d;
    drawView();
  }
}

void TScroller::scrollTo(int x, int y) {
  if (hScrollBar) hScrollBar->setValue(x);
  if (vScrollBar) vScrollBar->setValue(y);
}

void TScroller::setLimit(int x, int y) {
  limit = {x, y};
  // The last page fills the view: 100 columns in a view of 80 give the range 0 to 20, with a page
  // step of 79.
  if (hScrollBar) hScrollBar->setParams(hScrollBar->value, 0, x - size.x, size.x - 1, hScrollBar->arStep);
  if (vScrollBar) vScrollBar->setParams(vScrollBar->value, 0, y - size.y, size.y - 1, vScrollBar->arStep);
}

void TScroller::changeBounds(const TRect& bounds) {
  setBounds(bounds);
  // The ranges depend on size, so they are worked out again after setBounds.
  setLimit(limit.x, limit.y);
  drawView();
}

void TScroller::showScrollBars() {
  const bool show = getState(sfActive) && getState(sfSelected);
  for (TScrollBar* bar : {hScrollBar, vScrollBar}) {
    if (!bar) continue;
    if (show)
      bar->show();
    else
      bar->hide();
  }
}

void TScroller::setState(ushort aState, bool enable) {
  TView::setState(aState, enable);
  if (aState & (sfActive | sfSelected)) showScrollBars();
}

}  // namespace tv
