/*
 * Builds the frame around a hex dump and ties it to the search commands. Create puts two scroll
 * bars and the dump view into the frame and keeps a pointer to that view, through which
 * handleEvent later serves less's keys and the search commands. setState switches those commands
 * on and off with the selection.
 */
#include "hexview/HexWindow.h"

#include "hexview/HexScroller.h"
#include "utf8/Codec.h"
#include "search/LessKeys.h"
#include "search/SearchCommands.h"
#include "tv/Program.h"

using namespace tv;

namespace hexview {

namespace {

constexpr std::size_t kMaxTitleLength = 80;

// The text cut after its 80th character.
std::string TitleFor(const std::string& fileName) {
  // The 13 characters of the prefix count towards the 80, which leaves 67 for the name. Decoding
  // moves pos by whole characters, so the cut cannot split a UTF-8 sequence.
  const std::string title = "Hexadezimal: " + fileName;
  std::size_t pos = 0;
  for (std::size_t count = 0; count < kMaxTitleLength && pos < title.size(); ++count) utf8::Decode(title, pos);
  return title.substr(0, pos);
}

}  // namespace

THexWindow::THexWindow(const TRect& bounds, std::string title, std::uint16_t number)
    : TWindow(bounds, std::move(title), static_cast<short>(number)) {}

std::unique_ptr<THexWindow> THexWindow::Create(const TRect& bounds, const host::dos::UserFileName& fileName,
                                               std::uint16_t number) {
  std::unique_ptr<THexWindow> window(new THexWindow(bounds, TitleFor(fileName.shown), number));
  TRect inner = window->getExtent();
  inner.grow(-1, -1);
  TScrollBar* hBar = window->standardScrollBar(sbHorizontal | sbHandleKeyboard);
  TScrollBar* vBar = window->standardScrollBar(sbVertical | sbHandleKeyboard);
  auto scroller = TProgram::application->validView(THexScroller::Create(inner, hBar, vBar, fileName.spelled));
  if (!scroller) return nullptr;
  window->searchable_ = window->insert(std::move(scroller));
  window->options |= ofTileable;
  return window;
}

void THexWindow::handleEvent(TEvent& event) {
  // Comes before the base class, which would otherwise offer the key to the views inside first.
  if (searchable_) search::TakeLessKey(event, search::WindowKind::Hex, *searchable_, *this);
  TWindow::handleEvent(event);
  if (event.what == evCommand && searchable_ &&
      search::HandleSearchCommand(event.message.command, search::WindowKind::Hex, *searchable_))
    clearEvent(event);
}

void THexWindow::setState(ushort aState, bool enable) {
  TWindow::setState(aState, enable);
  // Changes of other state bits must leave the search commands alone.
  if (!(aState & sfSelected)) return;
  if (enable)
    enableCommands(search::kSearchCommands);
  else
    disableCommands(search::kSearchCommands);
}

}  // namespace hexview
