/*
 * Draws the arrow beside an input line and runs the history list as a modal window over it. The
 * entry chosen there goes back into the linked line, and a broadcast makes the line's text a new
 * entry.
 */
#include "tv/History.h"

#include "tv/DrawBuffer.h"
#include "tv/HistoryList.h"
#include "tv/HistoryWindow.h"
#include "tv/InputLine.h"
#include "tv/Group.h"
#include "tv/Keys.h"
#include "tv/Program.h"

namespace tv {

THistory::THistory(const TRect& bounds, TInputLine* aLink, uchar aHistoryId)
    : TView(bounds), link(aLink), historyId(aHistoryId) {
  // Lets this view see a Down key that the focused input line left unhandled.
  options |= ofPostProcess;
  eventMask |= evBroadcast;
}

void THistory::draw() {
  const TColorScheme& c = colors();
  TDrawBuffer b(size.x);
  b.moveChar(0, U'▐', c.historySides, 1);
  b.moveChar(1, U'↓', c.historyArrow, 1);
  b.moveChar(2, U'▌', c.historySides, 1);
  writeLine(0, 0, size.x, size.y, b);
}

void THistory::showList() {
  link->select();
  TRect r = link->getBounds();
  r.a.x -= 1;
  r.b.x += 1;
  r.a.y -= 1;
  // A line at row 5 gives a window from row 4 up to 12, eight rows high. The last row is taken off
  // after clipping, so one row of the owner stays free below.
  r.b.y += 7;
  r.intersect(owner->getExtent());
  r.b.y -= 1;
  std::unique_ptr<THistoryWindow> window =
      TProgram::application->validView(std::make_unique<THistoryWindow>(r, historyId));
  // execView leaves ownership here, so the selection can still be read after the window has
  // closed.
  if (!window || owner->execView(window.get()) != cmOK) return;
  if (const std::optional<std::string> chosen = window->getSelection()) {
    link->setData(*chosen);
    link->selectAll(true);
  }
}

void THistory::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  const bool open = event.what == evMouseDown ||
                    (event.what == evKeyDown && event.keyDown.keyCode == kbDown && link->getState(sfFocused));
  if (open && owner && TProgram::application) {
    showList();
    clearEvent(event);
  } else if (event.what == evBroadcast && event.message.command == cmRecordHistory) {
    HistoryAdd(historyId, link->getData());
  }
}

}  // namespace tv
