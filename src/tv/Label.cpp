/*
 * Draws a control's caption, moves the focus to that control on a click or hot key, and follows
 * its focus broadcasts to pick the colour.
 */
#include "tv/Label.h"

#include "utf8/Codec.h"
#include "tv/DrawBuffer.h"
#include "tv/Group.h"
#include "tv/Keys.h"

namespace tv {

TLabel::TLabel(const TRect& bounds, std::string aText, TView* aLink)
    : TView(bounds), text(std::move(aText)), link(aLink) {
  // Pre-processing lets Alt keys work before the focused view sees them; post-processing is the
  // phase in which plain letters count.
  options |= ofPreProcess | ofPostProcess;
  eventMask |= evBroadcast;
}

void TLabel::draw() {
  const TColorScheme& c = colors();
  const uchar color = light_ ? c.labelSelected : c.labelNormal;
  TDrawBuffer b(size.x);
  b.moveChar(0, U' ', color, size.x);
  b.moveCStr(1, text, static_cast<ushort>(color | (c.labelHotKey << 8)));
  writeLine(0, 0, size.x, 1, b);
}

void TLabel::focusLink() {
  if (link && (link->options & ofSelectable) && !link->getState(sfDisabled)) link->focus();
}

void TLabel::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  switch (event.what) {
    case evMouseDown:
      focusLink();
      // The click is consumed even when the link cannot take the focus.
      clearEvent(event);
      break;
    case evKeyDown: {
      const bool plain = owner && owner->phase == phPostProcess;
      if (MatchesHotKey(HotKey(utf8::Decode(text)), event.keyDown.keyCode, event.keyDown.text, plain)) {
        focusLink();
        clearEvent(event);
      }
      break;
    }
    case evBroadcast:
      if (link && (event.message.command == cmReceivedFocus || event.message.command == cmReleasedFocus)) {
        // The link's own state is read, as the broadcast may concern another view.
        light_ = link->getState(sfFocused);
        drawView();
      }
      break;
    default:
      break;
  }
}

}  // namespace tv
