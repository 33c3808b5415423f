// A framework application on the headless terminal, for screen tests: events go in
// through the input queue, the screen is read back as rows of text and attributes.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "host/terminal/HeadlessTerminal.h"
#include "tv/Program.h"

namespace testing_support {

// Thrown when a loop asks for input and the test has none left.
struct InputExhausted : std::runtime_error {
  InputExhausted() : std::runtime_error("input exhausted") {}
};

class HeadlessScreen {
 public:
  explicit HeadlessScreen(host::ScreenSize size = {80, 25});
  ~HeadlessScreen();

  host::HeadlessDisplay& display() { return display_; }
  host::HeadlessInput& input() { return input_; }

  void key(std::uint16_t keyCode, char32_t text = 0) { input_.pushKey(keyCode, text); }
  void type(std::u32string_view text);
  void click(int x, int y, bool doubleClick = false);
  void drag(int fromX, int fromY, int toX, int toY);
  // When the queue runs dry: run `action` once (to look at the screen and queue more
  // input); after that, or without one, a dry queue throws InputExhausted.
  void whenIdle(std::function<void()> action);

  // Paints the application and answers the screen's row y.
  std::string row(int y);
  std::uint8_t attr(int x, int y);
  // The whole screen, rows joined by '\n'.
  std::string text();
  // Whether `needle` stands anywhere on the screen.
  bool shows(std::string_view needle);

 private:
  host::HeadlessDisplay display_;
  host::HeadlessInput input_;
  std::function<void()> idle_;
};

// The default desktop, menu bar and status line of the framework.
std::unique_ptr<tv::TApplication> MakePlainApplication();

}  // namespace testing_support
