#include "ScreenSteps.h"

#include <gtest/gtest.h>

#include "tv/Program.h"
#include "tv/Screen.h"
#include "tv/StaticText.h"
#include "tv/Window.h"

namespace archive::testing {
namespace {

// Waiting longer than this for a state means it never comes.
constexpr int kMaxWaits = 2000;

}  // namespace

ScreenSteps::~ScreenSteps() {
  screen_.whenIdle(nullptr);
  EXPECT_TRUE(Done()) << steps_.size() << " step(s) did not run";
}

ScreenSteps& ScreenSteps::Then(std::function<bool()> ready, std::function<void()> action) {
  steps_.push_back({std::move(ready), std::move(action)});
  return *this;
}

ScreenSteps& ScreenSteps::WhenModal(std::string title, std::function<void()> action) {
  return Then([title] { return ModalTitle() == title; }, std::move(action));
}

void ScreenSteps::Start() { Arm(); }

// Once every step has run, the program may still ask for input a while (a child that
// is ending); a loop that keeps asking waits for input that never comes.
void ScreenSteps::Arm() {
  screen_.whenIdle([this] {
    if (steps_.empty() || !steps_.front().ready()) {
      if (++waits_ > kMaxWaits) {
        ADD_FAILURE() << "waited in vain; the front modal view: \"" << ModalTitle() << "\"";
        throw testing_support::InputExhausted();
      }
      Arm();
      return;
    }
    waits_ = 0;
    Step step = std::move(steps_.front());
    steps_.pop_front();
    Arm();
    step.action();
  });
}

tv::TView* ModalView() {
  return tv::TProgram::deskTop->firstThat([](tv::TView* view) { return view->getState(tv::sfModal); });
}

std::string ModalTitle() {
  const auto* window = dynamic_cast<const tv::TWindow*>(ModalView());
  return window ? window->title : std::string();
}

std::string ModalText() {
  const auto* group = dynamic_cast<const tv::TGroup*>(ModalView());
  if (!group) return {};
  const auto* text = dynamic_cast<const tv::TStaticText*>(
      group->firstThat([](tv::TView* view) { return dynamic_cast<tv::TStaticText*>(view) != nullptr; }));
  return text ? text->text : std::string();
}

std::u32string GridRow(int y) {
  std::u32string row;
  for (int x = 0; x < tv::TScreen::width(); ++x) row += tv::TScreen::at(x, y).ch;
  return row;
}

bool GridShows(std::u32string_view text) {
  for (int y = 0; y < tv::TScreen::height(); ++y)
    if (GridRow(y).find(text) != std::u32string::npos) return true;
  return false;
}

}  // namespace archive::testing
