#include "textview/TextWindow.h"

#include <memory>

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
  insert(std::make_unique<TTextScroller>(inner, hBar, vBar, fileName));
}
