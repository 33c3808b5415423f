/*
 * Builds a window around a text scroller and settles the order in which an event is offered. Both
 * public constructors run the private one before inserting the scroller, because the scroller is
 * handed the two scroll bars made there. An event passes the follow mode, a running filter, less's
 * keys and the base window; what is still a command then goes to the search and view commands. The
 * title is worked out from the scroller's state, so code here that changes following or stops a
 * filter redraws the frame.
 */
#include "textview/TextWindow.h"

#include <memory>

#include "search/LessKeys.h"
#include "search/SearchCommands.h"
#include "search/Searchable.h"
#include "services/ViewCommands.h"
#include "textview/FilterLines.h"
#include "textview/FilteredTextSource.h"
#include "textview/TextViewState.h"
#include "tv/Frame.h"
#include "tv/Keys.h"
#include "tv/Program.h"

using namespace tv;

namespace textview {

TTextWindow::TTextWindow(const host::dos::UserFileName& fileName) : TTextWindow(fileName.shown, WithoutInterior{}) {
  Scroller = insert(std::make_unique<TTextScroller>(Interior(), hBar_, vBar_, fileName));
}

TTextWindow::TTextWindow(const std::string& title, std::unique_ptr<TTextSource> source)
    : TTextWindow(title, WithoutInterior{}) {
  Scroller = insert(std::make_unique<TTextScroller>(Interior(), hBar_, vBar_, title, std::move(source)));
}

TTextWindow::TTextWindow(const std::string& title, WithoutInterior)
    : TWindow(TProgram::deskTop->getExtent(), title, static_cast<short>(State().TextWindowNo)) {
  options |= ofTileable;
  // The base initializer has already taken the current number; raising it here gives the next
  // window its own.
  ++State().TextWindowNo;
  hBar_ = standardScrollBar(sbHorizontal | sbHandleKeyboard);
  vBar_ = standardScrollBar(sbVertical | sbHandleKeyboard);
}

TRect TTextWindow::Interior() const {
  TRect inner = getExtent();
  // One cell on each side stays free for the frame and the scroll bars: 80 by 23 leaves 78 by 21.
  inner.grow(-1, -1);
  return inner;
}

std::set<ushort> TTextWindow::HandledCommands() {
  std::set<ushort> commands = search::kSearchCommands;
  // setState switches exactly this set, so a command added to HandleViewCommand belongs here too.
  commands.insert({services::cmWrapLines, services::cmLineNumbers, services::cmFollowEnd, services::cmFilterLines});
  return commands;
}

// The view's switches: each turns its way of showing the text on or off; following
// starts here and ends with any key.
bool TTextWindow::HandleViewCommand(ushort command) {
  switch (command) {
    case services::cmWrapLines: Scroller->SetWrapping(!Scroller->Wrapping()); return true;
    case services::cmLineNumbers: Scroller->SetNumbering(!Scroller->Numbering()); return true;
    case services::cmFollowEnd:
      Scroller->Follow(true);
      frame->drawView();
      return true;
    case services::cmFilterLines: FilterLines(*this); return true;
    default: return false;
  }
}

TFilteredTextSource* TTextWindow::Filter() const {
  return Scroller && Scroller->Lines ? dynamic_cast<TFilteredTextSource*>(&Scroller->Lines->Source()) : nullptr;
}

std::string TTextWindow::getTitle(int maxSize) {
  if (Scroller && Scroller->Following()) return title + " – verfolgt";
  if (const TFilteredTextSource* filter = Filter(); filter && filter->Filtering())
    return title + " – Suche... " + std::to_string(filter->Percent()) + " %";
  return TWindow::getTitle(maxSize);
}

// Esc stops a filter still finding lines.
bool TTextWindow::StopFilterOn(const TEvent& event) {
  TFilteredTextSource* filter = Filter();
  // Without a running filter Esc is left as it is and goes on through handleEvent.
  if (event.what != evKeyDown || event.keyDown.keyCode != kbEsc || !filter || !filter->Filtering()) return false;
  filter->Stop();
  frame->drawView();
  return true;
}

void TTextWindow::handleEvent(TEvent& event) {
  const bool followed = Scroller->Following();
  const bool ended = Scroller->EndFollowingOn(event);
  // The redraw hangs on the change of state, not on `ended`, so the title is right whether or not
  // the event goes on.
  if (followed != Scroller->Following()) frame->drawView();
  if (ended) return;
  if (StopFilterOn(event)) {
    clearEvent(event);
    return;
  }
  search::TakeLessKey(event, search::WindowKind::Text, *Scroller, *this);
  TWindow::handleEvent(event);
  // Tested after the base window, which may have used the event up; a command that neither handler
  // knows stays uncleared.
  if (event.what == evCommand && (search::HandleSearchCommand(event.message.command, search::WindowKind::Text, *Scroller) ||
                                  HandleViewCommand(event.message.command)))
    clearEvent(event);
}

void TTextWindow::setState(ushort aState, bool enable) {
  TWindow::setState(aState, enable);
  if (!(aState & sfSelected)) return;
  if (enable)
    enableCommands(HandledCommands());
  else
    disableCommands(HandledCommands());
}

}  // namespace textview
