#include "app/ListerStatusLine.h"

#include "app/ViewPositionText.h"
#include "services/ViewPosition.h"
#include "tv/Dialog.h"
#include "tv/DrawBuffer.h"
#include "tv/Program.h"

using namespace tv;

namespace app {

namespace {

// The items end in a blank of their own; one blank follows the position.
constexpr int kMargin = 1;

// The interior of the front window on the desktop, when it can say where its view
// stands; dialogs and notices over it are passed by.
services::TPositioned* ActivePositioned() {
  if (!TProgram::deskTop) return nullptr;
  TView* front = TProgram::deskTop->firstThat([](TView* view) {
    return view->getState(sfVisible) && dynamic_cast<TWindow*>(view) && !dynamic_cast<TDialog*>(view);
  });
  auto* window = dynamic_cast<TWindow*>(front);
  return window ? dynamic_cast<services::TPositioned*>(window->current) : nullptr;
}

}  // namespace

void TListerStatusLine::draw() {
  TStatusLine::draw();
  services::TPositioned* positioned = ActivePositioned();
  if (!positioned) return;
  const std::string text = ViewPositionText(positioned->Position(), size.x - itemsEnd() - kMargin);
  if (!text.empty()) writeStr(size.x - kMargin - CStrLen(text), 0, text, colors::kMenuNormal);
}

}  // namespace app
