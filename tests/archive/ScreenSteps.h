// Drives an operation that runs modal views (and child programs) of its own: each step
// waits until the program asks for input in the state it names, then looks at the
// screen and queues the input for that state.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "HeadlessApp.h"
#include "tv/View.h"

namespace archive::testing {

class ScreenSteps {
 public:
  explicit ScreenSteps(testing_support::HeadlessScreen& screen) : screen_(screen) {}
  ~ScreenSteps();
  ScreenSteps(const ScreenSteps&) = delete;
  ScreenSteps& operator=(const ScreenSteps&) = delete;

  // Runs action once ready() holds. ready() must not paint: it may be asked while a
  // child's output stands in the screen cells.
  ScreenSteps& Then(std::function<bool()> ready, std::function<void()> action);
  // Runs action once the front-most modal view is titled title.
  ScreenSteps& WhenModal(std::string title, std::function<void()> action);
  // Hands the steps to the screen's input; to be called before the operation runs.
  void Start();
  // True when every step has run.
  bool Done() const { return steps_.empty(); }

 private:
  struct Step {
    std::function<bool()> ready;
    std::function<void()> action;
  };
  void Arm();

  testing_support::HeadlessScreen& screen_;
  std::deque<Step> steps_;
  int waits_ = 0;
};

// The front-most modal view on the desktop, its title and the text of its first static
// text (a message box's message); nothing or empty when there is none.
tv::TView* ModalView();
std::string ModalTitle();
std::string ModalText();

// Row y of the screen cells as they stand, without painting.
std::u32string GridRow(int y);
bool GridShows(std::u32string_view text);

}  // namespace archive::testing
