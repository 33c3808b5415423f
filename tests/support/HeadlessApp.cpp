/*
 * Puts an in-memory display and an input queue behind the framework's screen while one
 * HeadlessScreen lives, so that a test can queue keys and mouse events and read back what was
 * drawn. The constructor attaches both through TScreen's static interface and the destructor
 * detaches them, so an application has to run between the two. The readers paint the current
 * application first; without one they answer what the display already holds.
 */
#include "HeadlessApp.h"

#include "locale/FrameworkTexts.h"
#include "tv/Menu.h"
#include "tv/Screen.h"
#include "tv/StatusLine.h"

namespace testing_support {

HeadlessScreen::HeadlessScreen(host::ScreenSize size) : display_(size) {
  locale::InstallFrameworkTexts();
  tv::TScreen::attach(&display_, &input_);
  input_.onEmpty([this] {
    if (!idle_) throw InputExhausted();
    // Moved out and cleared before the call, so the action can itself call whenIdle for the next
    // dry queue; clearing afterwards would wipe out that new action.
    auto action = std::move(idle_);
    idle_ = nullptr;
    action();
  });
}

HeadlessScreen::~HeadlessScreen() { tv::TScreen::detach(); }

void HeadlessScreen::type(std::u32string_view text) {
  // An ASCII character is its own key code, 'a' giving 0x61; U'ä' goes out with key code 0 and
  // only its text.
  for (char32_t ch : text) key(static_cast<std::uint16_t>(ch < 0x80 ? ch : 0), ch);
}

void HeadlessScreen::click(int x, int y, bool doubleClick) {
  input_.pushMouse(host::InputEvent::Kind::MouseDown, x, y, doubleClick);
  input_.pushMouse(host::InputEvent::Kind::MouseUp, x, y);
}

void HeadlessScreen::drag(int fromX, int fromY, int toX, int toY) {
  input_.pushMouse(host::InputEvent::Kind::MouseDown, fromX, fromY);
  input_.pushMouse(host::InputEvent::Kind::MouseMove, toX, toY);
  input_.pushMouse(host::InputEvent::Kind::MouseUp, toX, toY);
}

void HeadlessScreen::whenIdle(std::function<void()> action) { idle_ = std::move(action); }

namespace {
void Paint() {
  if (tv::TProgram::application) tv::TProgram::application->paint();
}
}  // namespace

std::string HeadlessScreen::row(int y) {
  Paint();
  return display_.row(y);
}

std::uint8_t HeadlessScreen::attr(int x, int y) {
  Paint();
  return display_.attrAt(x, y);
}

std::string HeadlessScreen::text() {
  Paint();
  std::string all;
  for (int y = 0; y < display_.size().rows; ++y) all += display_.row(y) + "\n";
  return all;
}

bool HeadlessScreen::shows(std::string_view needle) { return text().find(needle) != std::string::npos; }

std::unique_ptr<tv::TApplication> MakePlainApplication() {
  return std::make_unique<tv::TApplication>(
      [](tv::TRect r) {
        return std::make_unique<tv::TStatusLine>(r, std::vector<tv::TStatusDef>{tv::TStatusDef{}});
      },
      [](tv::TRect r) { return std::make_unique<tv::TMenuBar>(r, std::make_shared<tv::TMenu>()); },
      [](tv::TRect r) { return std::make_unique<tv::TDeskTop>(r); });
}

}  // namespace testing_support
