/*
 * Keeps a value inside a range, shows it as an indicator between two arrows, and changes it from
 * mouse and keyboard input. The setters and the event handler all end in setParams, which clamps,
 * redraws and, when the value moved, tells the owner through scrollDraw. TScroller answers that
 * broadcast by reading the value back. getPos turns the value into a cell for both drawing and hit
 * testing, so a click is judged against the indicator's computed place.
 */
#include "tv/ScrollBar.h"

#include "tv/DrawBuffer.h"
#include "tv/Group.h"
#include "tv/Keys.h"

namespace tv {
namespace {

// Arrow back, arrow forward, page area, indicator.
constexpr char32_t kVChars[] = {U'▲', U'▼', U'▒', U'■'};
constexpr char32_t kHChars[] = {U'◄', U'►', U'▒', U'■'};

}  // namespace

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
  if (size.x == 1) {
    growMode = gfGrowLoX | gfGrowHiX | gfGrowHiY;
  } else {
    growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
  }
}

uchar TScrollBar::getColor(ushort) { return colors().scrollBar; }

int TScrollBar::getSize() const { return std::max(vertical() ? size.y : size.x, 3); }

// Scales the value to the cells between the arrows, rounding to nearest by adding half the range.
// With 13 cells, range 0 to 100 and value 50, span is 10 and (500 + 50) / 100 + 1 gives cell 6.
// The product is 64-bit so that large ranges do not overflow it.
int TScrollBar::getPos() const {
  const int range = maxVal - minVal;
  if (range <= 0) return 1;
  const long long span = getSize() - 3;
  return static_cast<int>(((static_cast<long long>(value - minVal) * span) + (range >> 1)) / range) + 1;
}

void TScrollBar::draw() { drawPos(getPos()); }

void TScrollBar::drawPos(int pos) {
  const char32_t* chars = vertical() ? kVChars : kHChars;
  const int s = getSize() - 1;
  const uchar color = getColor(1);
  TDrawBuffer b(s + 1);
  b.moveChar(0, chars[0], color, 1);
  if (maxVal == minVal) {
    b.moveChar(1, chars[2], color, s - 1);
  } else {
    b.moveChar(1, chars[2], color, s - 1);
    b.moveChar(pos, chars[3], color, 1);
  }
  b.moveChar(s, chars[1], color, 1);
  if (vertical()) {
    for (int i = 0; i <= s; ++i) writeChar(0, i, b[i].ch, b[i].attr, 1);
  } else {
    writeLine(0, 0, s + 1, 1, b);
  }
}

void TScrollBar::scrollDraw() { message(owner, evBroadcast, cmScrollBarChanged, this); }

// Bit 1 of the part chooses page or arrow step and bit 0 the direction, so sbPageRight (3) gives
// +pgStep and sbLeftArrow (0) gives -arStep.
int TScrollBar::scrollStep(int part) {
  const int step = (part & 2) ? pgStep : arStep;
  return (part & 1) ? step : -step;
}

void TScrollBar::setParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep) {
  // An inverted range collapses to aMin, which also keeps the clamp below well defined.
  if (aMax < aMin) aMax = aMin;
  aValue = std::max(aMin, std::min(aMax, aValue));
  const int oldValue = value;
  if (oldValue != aValue || minVal != aMin || maxVal != aMax) {
    value = aValue;
    minVal = aMin;
    maxVal = aMax;
    drawView();
    // Sent only after all three fields are stored, because listeners read value straight from the
    // bar.
    if (oldValue != aValue) scrollDraw();
  }
  pgStep = aPgStep;
  arStep = aArStep;
}

void TScrollBar::setRange(int aMin, int aMax) { setParams(value, aMin, aMax, pgStep, arStep); }

void TScrollBar::setStep(int aPgStep, int aArStep) { setParams(value, minVal, maxVal, aPgStep, aArStep); }

void TScrollBar::setValue(int aValue) { setParams(aValue, minVal, maxVal, pgStep, arStep); }

int TScrollBar::partAt(TPoint local) const {
  const int mark = vertical() ? local.y : local.x;
  const int s = getSize() - 1;
  int part;
  // Tested first, since the indicator lies inside the page area; an empty range has no indicator
  // to hit.
  if (mark == getPos() && maxVal != minVal)
    part = sbIndicator;
  else if (mark < 1)
    part = sbLeftArrow;
  else if (mark < getPos())
    part = sbPageLeft;
  else if (mark < s)
    part = sbPageRight;
  else
    part = sbRightArrow;
  if (vertical() && part != sbIndicator) part += 4;
  return part;
}

void TScrollBar::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  if (event.what == evMouseDown) {
    message(owner, evBroadcast, cmScrollBarClicked, this);
    const int part = partAt(makeLocal(event.mouse.where));
    if (part == sbIndicator) {
      // Drag the indicator; the value follows the mouse.
      do {
        TPoint local = makeLocal(event.mouse.where);
        const int mark = vertical() ? local.y : local.x;
        const int span = getSize() - 3;
        const int pos = std::max(1, std::min(mark, span + 1));
        // The inverse of getPos: cell 6 with span 10 and range 0 to 100 gives (5 * 100 + 5) / 10 =
        // 50.
        if (span > 0)
          setValue(minVal + static_cast<int>((static_cast<long long>(pos - 1) * (maxVal - minVal) + (span >> 1)) / span));
      } while (mouseEvent(event, evMouseMove));
    } else {
      // Taking the remainder by 4 folds the vertical parts onto the horizontal ones scrollStep
      // understands.
      const int step = scrollStep(part % 4);
      do {
        // Steps only while the pointer is still over the part first pressed, so paging stops once
        // the indicator reaches the pointer.
        if (partAt(makeLocal(event.mouse.where)) == part) setValue(value + step);
      } while (mouseEvent(event, evMouseAuto));
    }
    clearEvent(event);
    return;
  }
  if (event.what != evKeyDown || !getState(sfVisible)) return;
  int target = value;
  const ushort key = event.keyDown.keyCode;
  if (vertical()) {
    switch (key) {
      case kbUp: target -= arStep; break;
      case kbDown: target += arStep; break;
      case kbPgUp: target -= pgStep; break;
      case kbPgDn: target += pgStep; break;
      case kbCtrlPgUp: target = minVal; break;
      case kbCtrlPgDn: target = maxVal; break;
      default: return;
    }
  } else {
    switch (key) {
      case kbLeft: target -= arStep; break;
      case kbRight: target += arStep; break;
      case kbCtrlLeft: target -= pgStep; break;
      case kbCtrlRight: target += pgStep; break;
      case kbHome: target = minVal; break;
      case kbEnd: target = maxVal; break;
      default: return;
    }
  }
  clearEvent(event);
  setValue(target);
}

}  // namespace tv
