/*
 * Shows the progress of a long operation once a delay has passed, and stops it on Esc. The
 * operation calls an update regularly; each one goes through Going, which reads the waiting input
 * and shows the box when it is due. Other input is kept and handed back on destruction.
 */
#include "services/ProgressNotice.h"

#include <algorithm>
#include <memory>

#include "services/BusyNotice.h"
#include "tv/Dialog.h"
#include "tv/Keys.h"
#include "tv/Program.h"
#include "tv/Screen.h"
#include "tv/StaticText.h"

namespace services {
namespace {

constexpr int kWidth = 21;
constexpr int kHeight = 5;

}  // namespace

int Percent(std::uint64_t done, std::uint64_t total) {
  // An empty total counts as done.
  if (total == 0 || done >= total) return 100;
  // Widened because done * 100 can exceed 64 bits. Rounds down, so 999 of 1000 is 99 and 100
  // appears only at the end.
  return static_cast<int>(static_cast<unsigned __int128>(done) * 100 / total);
}

TProgressNotice::TProgressNotice(std::string_view label, std::chrono::milliseconds delay)
    : label_(label), showAt_(std::chrono::steady_clock::now() + delay) {}

TProgressNotice::~TProgressNotice() {
  Hide();
  // After the box is gone, what was typed meanwhile goes back to the screen's input.
  tv::TScreen::giveBack(typed_);
}

bool TProgressNotice::Update(std::uint64_t done, std::uint64_t total) {
  if (!Going()) return false;
  // Percent would give 100 for a total of 0, so the label stands alone then.
  if (box_) ShowPercent(total == 0 ? kNoPercent : Percent(done, total));
  return true;
}

bool TProgressNotice::UpdateLines(std::span<const std::string> lines) {
  if (!Going()) return false;
  if (!box_) return true;
  std::string text = "\x03" + label_;
  for (const std::string& line : lines) text += "\r\x03" + line;
  ShowText(std::move(text));
  return true;
}

bool TProgressNotice::Going() {
  // Once stopped, later calls return false without reading input.
  if (stopped_ || EscTyped()) {
    stopped_ = true;
    return false;
  }
  if (!box_ && std::chrono::steady_clock::now() >= showAt_) Show();
  return true;
}

void TProgressNotice::WaitFor(std::span<pollfd> watched) {
  using std::chrono::milliseconds;
  // Rounded up: with 0.4 ms left a wait of 0 would return too early and make the caller spin.
  const milliseconds untilShown =
      std::chrono::ceil<milliseconds>(std::max(showAt_ - std::chrono::steady_clock::now(), std::chrono::steady_clock::duration{0}));
  // With the box up, or no desktop to put it on, no deadline is left to wake for.
  const milliseconds wait = box_ || !tv::TProgram::deskTop ? milliseconds::max() : untilShown;
  // TakeTyped stands first in the condition so that the event is kept even when already stopped.
  if (const auto event = tv::TScreen::pollWatching(wait, watched)) stopped_ = TakeTyped(*event) || stopped_;
}

bool TProgressNotice::EscTyped() {
  // Events behind an Esc stay in the queue.
  while (const auto event = tv::TScreen::pollNow())
    if (TakeTyped(*event)) return true;
  return false;
}

bool TProgressNotice::TakeTyped(const host::InputEvent& event) {
  if (event.kind == host::InputEvent::Kind::Key && event.keyCode == tv::kbEsc) return true;
  typed_.push_back(event);
  return false;
}

void TProgressNotice::Show() {
  // box_ stays null, so the next Going tries again.
  if (!tv::TProgram::deskTop) return;
  auto box = std::make_unique<TBusyBox>(kWidth, kHeight, "");
  text_ = box->Text();
  box_ = tv::TProgram::deskTop->insert(std::move(box));
}

void TProgressNotice::ShowPercent(int percent) {
  if (percent == percent_) return;
  percent_ = percent;
  const std::string shown = percent == kNoPercent ? label_ : label_ + " " + std::to_string(percent) + " %";
  ShowText("\r\x03" + shown + "\r\x03");
}

void TProgressNotice::ShowText(std::string text) {
  // Saves a paint of the whole screen when nothing changed. Callers make sure the box exists, as
  // text_ is null without it.
  if (text == shown_) return;
  shown_ = text;
  text_->text = std::move(text);
  PaintNow();
}

void TProgressNotice::Hide() {
  if (!box_) return;
  tv::TGroup::destroy(box_);
  box_ = nullptr;
  text_ = nullptr;
  PaintNow();
}

}  // namespace services
