/*
 * Adds the behaviour of a framed window to TGroup: commands, Tab keys and a select-by-number
 * broadcast become moves, zooms, closes and changes of focus. handleEvent lets the group go first
 * and acts on what is left of the event. The bits in flags count twice: setState enables commands
 * by them when the window is selected, and handleEvent tests them again before it acts. zoomRect
 * keeps the bounds from one zoom to the next.
 */
#include "tv/Window.h"

#include "tv/Frame.h"
#include "tv/Keys.h"
#include "tv/ScrollBar.h"

namespace tv {

TWindow::TWindow(const TRect& bounds, std::string aTitle, short aNumber)
    : TGroup(bounds), zoomRect(getBounds()), number(aNumber), title(std::move(aTitle)) {
  state |= sfShadow;
  options |= ofSelectable | ofTopSelect;
  growMode = gfGrowAll | gfGrowRel;
  frame = insert(std::make_unique<TFrame>(getExtent()));
}

const TColorScheme& TWindow::colors() { return ColorScheme(palette); }

std::string TWindow::getTitle(int) { return title; }

void TWindow::close() {
  // valid may refuse the close. After destroy the window must be taken as gone, which is why
  // handleEvent returns straight after calling close.
  if (valid(cmClose)) destroy(this);
}

void TWindow::zoom() {
  TPoint min, max;
  sizeLimits(min, max);
  // Anything short of the maximum counts as not zoomed: a 30 by 10 window with a maximum of 80 by
  // 23 saves its bounds and grows; once size equals max, the next call goes back to the saved
  // bounds.
  if (size != max) {
    zoomRect = getBounds();
    TRect r(0, 0, max.x, max.y);
    locate(r);
  } else {
    locate(zoomRect);
  }
}

void TWindow::sizeLimits(TPoint& min, TPoint& max) {
  TView::sizeLimits(min, max);
  min = kMinWinSize;
}

void TWindow::drag(TEvent& event, uchar mode) {
  TRect limits = owner->getExtent();
  TPoint min, max;
  sizeLimits(min, max);
  dragView(event, dragMode | mode, limits, min, max);
  clearEvent(event);
}

TScrollBar* TWindow::standardScrollBar(ushort aOptions) {
  const TRect r = getExtent();
  // The bars lie on the frame, clear of its corners: in a 30 by 10 window the vertical one covers
  // column 29, rows 1 to 8, the horizontal one row 9, columns 2 to 27.
  const TRect bounds = (aOptions & sbVertical) ? TRect(r.b.x - 1, r.a.y + 1, r.b.x, r.b.y - 1)
                                               : TRect(r.a.x + 2, r.b.y - 1, r.b.x - 2, r.b.y);
  TScrollBar* bar = insert(std::make_unique<TScrollBar>(bounds));
  if (aOptions & sbHandleKeyboard) bar->options |= ofPostProcess;
  return bar;
}

void TWindow::setState(ushort aState, bool enable) {
  TGroup::setState(aState, enable);
  if (aState & sfSelected) {
    setState(sfActive, enable);
    const auto setCommand = [enable](ushort command, bool allowed) {
      if (enable && allowed)
        enableCommand(command);
      else
        disableCommand(command);
    };
    // On deselection all five commands go off whatever flags says. On selection a command whose
    // flag is missing is switched off too, so none stays enabled from another window.
    setCommand(cmNext, true);
    setCommand(cmPrev, true);
    setCommand(cmClose, flags & wfClose);
    setCommand(cmZoom, flags & wfZoom);
    setCommand(cmResize, flags & (wfMove | wfGrow));
  }
}

void TWindow::handleEvent(TEvent& event) {
  TGroup::handleEvent(event);
  if (event.what == evCommand) {
    // A command without infoPtr is meant for whichever window it reaches; otherwise infoPtr must
    // name this one.
    const bool forMe = !event.message.infoPtr || event.message.infoPtr == this;
    switch (event.message.command) {
      case cmResize:
        if (flags & (wfMove | wfGrow)) drag(event, flags & (wfMove | wfGrow));
        break;
      case cmClose:
        if ((flags & wfClose) && forMe) {
          clearEvent(event);
          if (!getState(sfModal)) {
            close();
            return;
          }
          // A modal window is not destroyed here: its modal run ends with cmCancel.
          endModal(cmCancel);
        }
        break;
      case cmZoom:
        if ((flags & wfZoom) && forMe) {
          zoom();
          clearEvent(event);
        }
        break;
      default:
        break;
    }
  } else if (event.what == evKeyDown) {
    if (event.keyDown.keyCode == kbTab) {
      focusNext(true);
      clearEvent(event);
    } else if (event.keyDown.keyCode == kbShiftTab) {
      focusNext(false);
      clearEvent(event);
    }
  } else if (event.what == evBroadcast && event.message.command == cmSelectWindowNum &&
             event.message.infoLong == number && (options & ofSelectable)) {
    select();
    clearEvent(event);
  }
}

}  // namespace tv
