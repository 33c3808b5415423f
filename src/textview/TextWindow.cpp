#include "textview/TextWindow.h"

#include <memory>

#include "search/SearchCommands.h"
#include "search/Searchable.h"
#include "tv/Program.h"

using namespace tv;

std::uint16_t TextWindowNo = 1;

TTextWindow::TTextWindow(const host::dos::UserFileName& fileName)
    : TWindow(TProgram::deskTop->getExtent(), fileName.shown, static_cast<short>(TextWindowNo)) {
  options |= ofTileable;
  ++TextWindowNo;
  TRect inner = getExtent();
  inner.grow(-1, -1);
  TScrollBar* hBar = standardScrollBar(sbHorizontal | sbHandleKeyboard);
  TScrollBar* vBar = standardScrollBar(sbVertical | sbHandleKeyboard);
  Scroller = insert(std::make_unique<TTextScroller>(inner, hBar, vBar, fileName));
}

void TTextWindow::handleEvent(TEvent& event) {
  TWindow::handleEvent(event);
  if (event.what == evCommand && search::HandleSearchCommand(event.message.command, search::WindowKind::Text, *Scroller))
    clearEvent(event);
}

void TTextWindow::setState(ushort aState, bool enable) {
  TWindow::setState(aState, enable);
  if (aState & sfSelected) search::EnableSearchCommands(enable);
}
