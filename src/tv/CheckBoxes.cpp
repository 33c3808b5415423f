/*
 * Shows a column of check boxes and keeps their ticks as bits of one number. Clicks and hot keys
 * first move the cursor to an item and then press it, while Space presses the item already under
 * the cursor. Row y is item y, without scrolling, so drawing and hit testing share the same index.
 * Changes of ticks and cursor redraw the whole view.
 */
#include "tv/CheckBoxes.h"

#include <algorithm>

#include "utf8/Codec.h"
#include "tv/Colors.h"
#include "tv/DrawBuffer.h"
#include "tv/Group.h"
#include "tv/Keys.h"

namespace tv {
namespace {

constexpr int kMarkColumn = 2;   // "[X]" from column 1
constexpr int kTextColumn = 5;

}  // namespace

TCheckBoxes::TCheckBoxes(const TRect& bounds, std::vector<std::string> aItems)
    : TView(bounds), items(std::move(aItems)) {
  options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  setCursor(kMarkColumn, 0);
  showCursor();
}

void TCheckBoxes::draw() {
  const TColorScheme& c = colors();
  for (int y = 0; y < size.y; ++y) {
    const bool focusedRow = getState(sfFocused) && y == selected;
    const uchar color = focusedRow ? c.clusterSelected : c.clusterNormal;
    TDrawBuffer b(size.x);
    b.moveChar(0, U' ', color, size.x);
    if (y < static_cast<int>(items.size())) {
      b.moveStr(1, mark(y) ? std::string_view("[X]") : std::string_view("[ ]"), color);
      b.moveCStr(kTextColumn, items[static_cast<std::size_t>(y)], static_cast<ushort>(color | (c.clusterHotKey << 8)));
    }
    writeLine(0, y, size.x, 1, b);
  }
}

void TCheckBoxes::press(int item) {
  // Flips one bit: value 5 with item 1 becomes 5 ^ 2 = 7. The item must be less than the number of
  // bits in unsigned.
  value ^= 1u << item;
  drawView();
}

void TCheckBoxes::moveTo(int item) {
  // The inner max keeps the upper bound at 0 for an empty list, as std::clamp needs bounds in
  // order. At either end the cursor stops rather than wraps.
  selected = std::clamp(item, 0, std::max(static_cast<int>(items.size()) - 1, 0));
  setCursor(kMarkColumn, selected);
  drawView();
}

int TCheckBoxes::itemAt(TPoint local) const {
  return local.y >= 0 && local.y < static_cast<int>(items.size()) ? local.y : -1;
}

bool TCheckBoxes::pressHotKey(const TEvent& event) {
  const bool plain = owner && owner->phase == phPostProcess;
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    // The first item with a matching key wins, so hot keys should differ within a column.
    if (!MatchesHotKey(HotKey(utf8::Decode(items[static_cast<std::size_t>(i)])), event.keyDown.keyCode,
                       event.keyDown.text, plain))
      continue;
    focus();
    moveTo(i);
    press(i);
    return true;
  }
  return false;
}

void TCheckBoxes::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  switch (event.what) {
    case evMouseDown: {
      const int item = itemAt(makeLocal(event.mouse.where));
      if (item >= 0) {
        moveTo(item);
        press(item);
      }
      clearEvent(event);
      break;
    }
    case evKeyDown:
      // The phase test matters because the pre- and post-process options can bring the same key
      // here outside the focused phase.
      if (getState(sfFocused) && owner && owner->phase == phFocused) {
        if (event.keyDown.keyCode == kbUp || event.keyDown.keyCode == kbDown) {
          moveTo(selected + (event.keyDown.keyCode == kbUp ? -1 : 1));
          clearEvent(event);
          break;
        }
        if (event.keyDown.text == U' ') {
          press(selected);
          clearEvent(event);
          break;
        }
      }
      if (pressHotKey(event)) clearEvent(event);
      break;
    default:
      break;
  }
}

void TCheckBoxes::setState(ushort aState, bool enable) {
  TView::setState(aState, enable);
  // The cursor's row has its own colour while the view is focused.
  if (aState & sfFocused) drawView();
}

}  // namespace tv
