/*
 * Gives a window the keys and the ending of a dialog: Esc and Enter are posted as messages, and a
 * closing command ends the modal state.
 */
#include "tv/Dialog.h"

#include "tv/Keys.h"

namespace tv {

TDialog::TDialog(const TRect& bounds, std::string aTitle) : TWindow(bounds, std::move(aTitle), wnNoNumber) {
  growMode = 0;
  flags = wfMove | wfClose;
  palette = wpGrayWindow;
}

void TDialog::handleEvent(TEvent& event) {
  // The window and its views come first; a key they clear does not reach the switch.
  TWindow::handleEvent(event);
  switch (event.what) {
    case evKeyDown:
      switch (event.keyDown.keyCode) {
        case kbEsc:
          putMessage(evCommand, cmCancel);
          clearEvent(event);
          break;
        case kbEnter:
          putMessage(evBroadcast, cmDefault);
          clearEvent(event);
          break;
        default:
          break;
      }
      break;
    case evCommand:
      switch (event.message.command) {
        case cmOK:
        case cmCancel:
        case cmYes:
        case cmNo:
          // When not modal, the command is left uncleared for others to handle.
          if (getState(sfModal)) {
            endModal(event.message.command);
            clearEvent(event);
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

// Cancelling skips the views' checks, so wrong input cannot hold the user in the dialog.
bool TDialog::valid(ushort command) { return command == cmCancel || TGroup::valid(command); }

void TDialog::sizeLimits(TPoint& min, TPoint& max) {
  TWindow::sizeLimits(min, max);
  max = {32767, 32767};
}

}  // namespace tv
