#include "host/terminal/MouseTracker.h"

namespace host {
namespace {

// Left is button 1, right button 2, as the framework counts them; the middle button and
// "none" count as no button.
std::uint8_t ButtonMask(int button) {
  if (button == 0) return 1;
  if (button == 2) return 2;
  return 0;
}

InputEvent MouseEvent(InputEvent::Kind kind, const MouseReport& report, std::uint8_t buttons) {
  InputEvent event;
  event.kind = kind;
  event.x = report.x;
  event.y = report.y;
  event.buttons = buttons;
  event.shiftState = report.shiftState;
  return event;
}

}  // namespace

std::optional<InputEvent> MouseTracker::translate(const MouseReport& report, std::chrono::milliseconds now) {
  switch (report.action) {
    case MouseReport::Action::Wheel: {
      // Buttons 0 and 1 are the notches up and down; 2 and 3 a sideways wheel.
      if (report.button > 1) return std::nullopt;
      InputEvent event = MouseEvent(InputEvent::Kind::MouseWheel, report, held_);
      event.wheel = report.button == 0 ? -1 : 1;
      return event;
    }
    case MouseReport::Action::Motion:
      return MouseEvent(InputEvent::Kind::MouseMove, report, ButtonMask(report.button));
    case MouseReport::Action::Press: {
      const std::uint8_t buttons = ButtonMask(report.button);
      if (buttons == 0) return std::nullopt;
      return press(report, buttons, now);
    }
    case MouseReport::Action::Release: {
      const std::uint8_t released = report.button == 3 ? held_ : ButtonMask(report.button);
      if (released == 0 || (held_ & released) == 0) return std::nullopt;
      held_ = static_cast<std::uint8_t>(held_ & ~released);
      return MouseEvent(InputEvent::Kind::MouseUp, report, held_);
    }
  }
  return std::nullopt;
}

InputEvent MouseTracker::press(const MouseReport& report, std::uint8_t buttons, std::chrono::milliseconds now) {
  held_ |= buttons;
  InputEvent event = MouseEvent(InputEvent::Kind::MouseDown, report, buttons);
  if (buttons != 1) {
    clicked_ = false;
    return event;
  }
  event.doubleClick =
      clicked_ && report.x == clickX_ && report.y == clickY_ && now - clickTime_ <= kDoubleClickTime;
  // The press that completes a double click does not start another one.
  clicked_ = !event.doubleClick;
  clickX_ = report.x;
  clickY_ = report.y;
  clickTime_ = now;
  return event;
}

}  // namespace host
