// Turns the terminal's mouse reports into press, release and move events: keeps the
// button held (old reports do not say which one was released) and finds double clicks.
#pragma once

#include <chrono>
#include <optional>

#include "host/cells/TerminalBackend.h"

namespace host {

// One mouse report as the terminal sends it, at 0-based cell x, y.
struct MouseReport {
  enum class Action { Press, Release, Motion, Wheel };
  Action action = Action::Press;
  int button = 0;  // 0 left, 1 middle, 2 right, 3 none or unknown
  int x = 0;
  int y = 0;
  std::uint8_t shiftState = 0;
};

class MouseTracker {
 public:
  static constexpr std::chrono::milliseconds kDoubleClickTime{300};

  // The event of a report that arrived at `now`; nothing for the wheel and the middle
  // button.
  std::optional<InputEvent> translate(const MouseReport& report, std::chrono::milliseconds now);
  void reset() { *this = MouseTracker(); }

 private:
  InputEvent press(const MouseReport& report, std::uint8_t buttons, std::chrono::milliseconds now);

  std::uint8_t held_ = 0;
  bool clicked_ = false;  // a single press is waiting for its second one
  int clickX_ = 0, clickY_ = 0;
  std::chrono::milliseconds clickTime_{};
};

}  // namespace host
