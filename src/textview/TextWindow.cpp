#include "textview/TextWindow.h"

#include <memory>

#include "search/LessKeys.h"
#include "search/SearchCommands.h"
#include "search/Searchable.h"
#include "textview/TextViewState.h"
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
  ++State().TextWindowNo;
  hBar_ = standardScrollBar(sbHorizontal | sbHandleKeyboard);
  vBar_ = standardScrollBar(sbVertical | sbHandleKeyboard);
}

TRect TTextWindow::Interior() const {
  TRect inner = getExtent();
  inner.grow(-1, -1);
  return inner;
}

std::set<ushort> TTextWindow::HandledCommands() { return search::kSearchCommands; }

void TTextWindow::handleEvent(TEvent& event) {
  search::TakeLessKey(event, search::WindowKind::Text, *Scroller, *this);
  TWindow::handleEvent(event);
  if (event.what == evCommand && search::HandleSearchCommand(event.message.command, search::WindowKind::Text, *Scroller))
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
