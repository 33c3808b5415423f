/*
 * Draws a push button with its shadow and turns clicks, hot keys, Space and the cmDefault
 * broadcast into a call of press(). That call sends the button's command, as a broadcast to the
 * owner or as a posted command. The default role moves between buttons by broadcasts: one without
 * bfDefault grabs it on gaining the focus and releases it on losing it, and the bfDefault button
 * yields and takes it back in step.
 */
#include "tv/Button.h"

#include "utf8/Codec.h"
#include "tv/DrawBuffer.h"
#include "tv/Group.h"
#include "tv/Keys.h"

namespace tv {

TButton::TButton(const TRect& bounds, std::string aTitle, ushort aCommand, ushort aFlags)
    : TView(bounds), title(std::move(aTitle)), command(aCommand), flags(aFlags), amDefault(aFlags & bfDefault) {
  // Pre- and post-processing let the button see keys while another view has the focus, which its
  // hot key needs.
  options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  eventMask |= evBroadcast;
  if (!commandEnabled(aCommand)) state |= sfDisabled;
}

void TButton::draw() { drawState(down_); }

void TButton::drawState(bool down) {
  const TColorScheme& c = colors();
  uchar color;
  // The order matters: disabled hides selected, and selected hides default.
  if (getState(sfDisabled))
    color = c.buttonDisabled;
  else if (getState(sfSelected) && getState(sfActive))
    color = c.buttonSelected;
  else if (amDefault)
    color = c.buttonDefault;
  else
    color = c.buttonNormal;
  const uchar shadow = c.buttonShadow;
  // The last column and the last row belong to the shadow; a pressed body moves one column right
  // over it.
  const int bodyWidth = size.x - 1;
  const int bodyX = down ? 1 : 0;
  // The upper middle row of the body: size.y 3 gives 2 / 2 - 1 = 0, size.y 4 gives 3 / 2 = 1.
  const int titleRow = std::max(0, (size.y - 1) / 2 - ((size.y - 1) % 2 == 0 ? 1 : 0));
  TDrawBuffer b(size.x);
  for (int y = 0; y < size.y - 1; ++y) {
    b.moveChar(0, U' ', shadow, size.x);
    b.moveChar(bodyX, U' ', color, bodyWidth);
    if (!down) b.moveChar(bodyWidth, y == 0 ? U'▄' : U'█', shadow, 1);
    if (y == titleRow) {
      const int len = CStrLen(title);
      // Tildes are not counted in len: a body of 9 and a title of 4 cells give (9 - 4 + 1) / 2 =
      // 3.
      const int left = (flags & bfLeftJust) ? 1 : std::max(0, (bodyWidth - len + 1) / 2);
      b.moveCStr(bodyX + left, title, static_cast<ushort>(color | (c.buttonHotKey << 8)));
    }
    writeLine(0, y, size.x, 1, b);
  }
  b.moveChar(0, U' ', shadow, size.x);
  if (!down) b.moveChar(1, U'▀', shadow, bodyWidth);
  writeLine(0, size.y - 1, size.x, 1, b);
}

void TButton::setState(ushort aState, bool enable) {
  TView::setState(aState, enable);
  if (aState & (sfSelected | sfActive)) drawView();
  if (aState & sfFocused) makeDefault(enable);
}

void TButton::makeDefault(bool enable) {
  if (flags & bfDefault) return;
  message(owner, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
  amDefault = enable;
  drawView();
}

void TButton::press() {
  // Goes out before the command, which may end the dialog.
  message(owner, evBroadcast, cmRecordHistory, nullptr);
  if (flags & bfBroadcast) {
    message(owner, evBroadcast, command, this);
  } else {
    putMessage(evCommand, command, this);
  }
}

void TButton::handleEvent(TEvent& event) {
  const TRect clickRect(0, 0, size.x - 1, size.y - 1);
  if (event.what == evMouseDown) {
    // A click on the shadow is dropped before the base class can act on it.
    if (!clickRect.contains(makeLocal(event.mouse.where))) clearEvent(event);
  }
  TView::handleEvent(event);
  const char32_t hot = HotKey(utf8::Decode(title));
  switch (event.what) {
    case evMouseDown:
      if (getState(sfDisabled)) break;
      {
        bool inside = true;
        // Follows the pointer until the button is released; letting go outside the body cancels
        // the press.
        do {
          inside = clickRect.contains(makeLocal(event.mouse.where));
          if (inside != down_) {
            down_ = inside;
            drawView();
          }
        } while (mouseEvent(event, evMouseMove));
        down_ = false;
        drawView();
        if (inside) press();
      }
      clearEvent(event);
      break;
    case evKeyDown: {
      // A letter without Alt counts just after the focused view has passed it on; otherwise typing
      // in an input line would press buttons.
      const bool plain = owner && owner->phase == phPostProcess;
      if (MatchesHotKey(hot, event.keyDown.keyCode, event.keyDown.text, plain) ||
          (getState(sfFocused) && event.keyDown.charCode() == ' ' && event.keyDown.keyCode != 0 && event.keyDown.text == U' ')) {
        // The key is used up even when the button is disabled.
        if (!getState(sfDisabled)) press();
        clearEvent(event);
      }
      break;
    }
    case evBroadcast:
      switch (event.message.command) {
        case cmDefault:
          if (amDefault && !getState(sfDisabled)) {
            press();
            clearEvent(event);
          }
          break;
        case cmGrabDefault:
        case cmReleaseDefault:
          if (flags & bfDefault) {
            amDefault = event.message.command == cmReleaseDefault;
            drawView();
          }
          break;
        case cmCommandSetChanged:
          // Equal values mean a mismatch: an enabled command (true) with sfDisabled set (true)
          // needs the state flipped.
          if (commandEnabled(command) == getState(sfDisabled)) {
            setState(sfDisabled, !commandEnabled(command));
            drawView();
          }
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

}  // namespace tv
