/*
 * Keeps focused, topItem and range in step with the view and its scroll bars. Keys, the wheel and
 * the vertical bar go through focusItemNum, which clamps the item and hands it to the virtual
 * focusItem; that scrolls, sets the bar and redraws. A press on an item calls focusItem directly,
 * after testing it against range. A change of the bar comes back as a broadcast, and handleEvent
 * drops it when the value already equals focused, so the two don't call each other endlessly.
 */
#include "tv/ListViewer.h"

#include <algorithm>

#include "host/cells/CellRow.h"
#include "tv/DrawBuffer.h"
#include "tv/Group.h"
#include "tv/Keys.h"
#include "tv/ScrollBar.h"

namespace tv {

TListViewer::TListViewer(const TRect& bounds, int aNumCols, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar)
    : TView(bounds), numCols(std::max(aNumCols, 1)), hScrollBar(aHScrollBar), vScrollBar(aVScrollBar) {
  options |= ofFirstClick | ofSelectable;
  eventMask |= evBroadcast | evMouseWheel;
  if (vScrollBar) {
    // One column pages by a row less than the view, so one line stays in sight; several columns
    // page by the whole view and step by a column. With 10 rows and 3 columns the steps are 30 and
    // 10.
    if (numCols == 1)
      vScrollBar->setStep(std::max(size.y - 1, 1), 1);
    else
      vScrollBar->setStep(size.y * numCols, size.y);
  }
  if (hScrollBar) hScrollBar->setStep(std::max(size.x / numCols, 1), 1);
}

// The range test matters because an empty list still has focused at 0. In an inactive list the
// focused item falls through to isSelected, whose default answers true for it, so it stays marked
// in another colour.
uchar TListViewer::itemColor(int item) {
  const TColorScheme& c = colors();
  const bool active = getState(sfSelected) && getState(sfActive);
  if (active && item == focused && range > 0) return c.listFocused;
  if (item < range && isSelected(item)) return c.listSelected;
  return c.listNormal;
}

// Items run down each column, then on to the next: with 10 rows and topItem 20, row 3 of column 1
// shows item 33. A single column is size.x + 1 wide, which puts its divider just past the cells
// that writeLine takes.
void TListViewer::draw() {
  const int width = colWidth();
  const int textWidth = std::max(width - 2, 0);
  const int indent = hScrollBar ? hScrollBar->value : 0;
  const uchar divider = colors().listDivider;
  TDrawBuffer b(size.x);
  for (int row = 0; row < size.y; ++row) {
    for (int col = 0; col < numCols; ++col) {
      const int item = topItem + col * size.y + row;
      const int x = col * width;
      const uchar color = itemColor(item);
      b.moveChar(x, U' ', color, width);
      if (item < range) {
        // The indent is added to the request so that textWidth cells remain after the leading ones
        // are cut off.
        const std::u32string text = getText(item, textWidth + indent);
        const std::u32string_view shown = std::u32string_view(text).substr(host::LeadingCells(text, indent).size());
        b.moveStr(x + 1, shown, color, textWidth);
      }
      b.moveChar(x + width - 1, U'│', divider, 1);
    }
    writeLine(0, row, size.x, 1, b);
  }
}

void TListViewer::setState(ushort aState, bool enable) {
  TView::setState(aState, enable);
  if (aState & (sfSelected | sfActive | sfVisible)) drawView();
}

// Doesn't check item against range; callers must. Several columns scroll so that topItem moves to
// the start of a column: with 10 rows, 3 columns and topItem 0, item 34 gives 34 - 4 - 20 = 10.
void TListViewer::focusItem(int item) {
  focused = item;
  if (item < topItem)
    topItem = numCols == 1 ? item : item - item % size.y;
  else if (item >= topItem + size.y * numCols)
    topItem = numCols == 1 ? item - size.y + 1 : item - item % size.y - size.y * (numCols - 1);
  // focused is already set here, so a change broadcast from the bar finds nothing left to do.
  if (vScrollBar) vScrollBar->setValue(item);
  drawView();
}

void TListViewer::focusItemNum(int item) {
  // An empty list would give clamp an upper bound below its lower one, which is undefined.
  if (range == 0) return;
  focusItem(std::clamp(item, 0, range - 1));
}

void TListViewer::selectItem(int) { message(owner, evBroadcast, cmListItemSelected, this); }

// Doesn't go through focusItem, so overrides of it aren't told. Shrinking to 5 items with focused
// 40 and topItem 35 leaves focused 4 and topItem 0.
void TListViewer::setRange(int aRange) {
  range = std::max(aRange, 0);
  if (focused >= range) focused = std::max(range - 1, 0);
  if (topItem > focused) topItem = 0;
  if (vScrollBar) vScrollBar->setParams(focused, 0, std::max(range - 1, 0), vScrollBar->pgStep, vScrollBar->arStep);
  drawView();
}

// Answers whether the key was taken, even if the focus was already at the end. Left and right are
// refused in a one-column list, so they stay available to other views.
bool TListViewer::moveByKey(ushort keyCode) {
  const int page = size.y * numCols;
  switch (keyCode) {
    case kbUp: focusItemNum(focused - 1); return true;
    case kbDown: focusItemNum(focused + 1); return true;
    case kbLeft:
      if (numCols == 1) return false;
      focusItemNum(focused - size.y);
      return true;
    case kbRight:
      if (numCols == 1) return false;
      focusItemNum(focused + size.y);
      return true;
    case kbPgUp: focusItemNum(focused - page); return true;
    case kbPgDn: focusItemNum(focused + page); return true;
    case kbHome: focusItemNum(topItem); return true;
    case kbEnd: focusItemNum(topItem + page - 1); return true;
    case kbCtrlPgUp: focusItemNum(0); return true;
    case kbCtrlPgDn: focusItemNum(range - 1); return true;
    default: return false;
  }
}

// The item one step from the focused one towards a mouse held outside the list.
int TListViewer::stepTowards(TPoint local) const {
  // Rows are tested before columns, so a mouse held off a corner moves the focus vertically.
  if (local.y < 0) return focused - 1;
  if (local.y >= size.y) return focused + 1;
  if (local.x < 0) return focused - (numCols == 1 ? 1 : size.y);
  return focused + (numCols == 1 ? 1 : size.y);
}

void TListViewer::trackMouse(TEvent& event) {
  // Read before the loop, because mouseEvent overwrites event.
  const bool doubleClick = event.mouse.doubleClick;
  bool onItem = false;
  do {
    const TPoint local = makeLocal(event.mouse.where);
    if (getExtent().contains(local)) {
      const int item = itemAt(local);
      onItem = item < range;
      if (onItem && item != focused) focusItem(item);
    } else {
      onItem = false;
      // Only the repeat event steps, so moving the mouse outside doesn't speed up the scrolling.
      if (event.what == evMouseAuto) focusItemNum(stepTowards(local));
    }
  } while (mouseEvent(event, evMouseMove | evMouseAuto));
  if (doubleClick && onItem) selectItem(focused);
}

void TListViewer::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  // The type is read after the base call, so an event cleared there matches no case.
  switch (event.what) {
    case evMouseDown:
      trackMouse(event);
      clearEvent(event);
      break;
    case evMouseWheel:
      focusItemNum(focused + event.mouse.wheel * kWheelRows);
      clearEvent(event);
      break;
    case evKeyDown:
      if (moveByKey(event.keyDown.keyCode)) {
        clearEvent(event);
      } else if (event.keyDown.text == U' ' && focused < range) {
        selectItem(focused);
        clearEvent(event);
      }
      break;
    case evBroadcast:
      if (!(options & ofSelectable)) break;
      if (event.message.command == cmScrollBarClicked &&
          (event.message.infoPtr == hScrollBar || event.message.infoPtr == vScrollBar)) {
        select();
      } else if (event.message.command == cmScrollBarChanged) {
        if (vScrollBar && event.message.infoPtr == vScrollBar && vScrollBar->value != focused)
          focusItemNum(vScrollBar->value);
        else if (hScrollBar && event.message.infoPtr == hScrollBar)
          drawView();
      }
      break;
    default:
      break;
  }
}

}  // namespace tv
