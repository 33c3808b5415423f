// The notice of a long operation that shows how far it has come ("Suche... 42 %") and
// can be stopped with Esc. Like the busy notice it is inserted, not executed; it is
// redrawn only when the percentage changes, and the keyboard is looked at without
// waiting, so the work goes on at full speed.
#pragma once

#include <poll.h>

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "host/cells/EventQueue.h"

namespace tv {
class TDialog;
class TStaticText;
}  // namespace tv

namespace services {

class TProgressNotice {
 public:
  // Work that ends sooner shows no notice at all.
  static constexpr std::chrono::milliseconds kDefaultDelay{200};

  // `label` is the text before the percentage ("Suche...", "Zähle Zeilen...").
  explicit TProgressNotice(std::string_view label, std::chrono::milliseconds delay = kDefaultDelay);
  ~TProgressNotice();
  TProgressNotice(const TProgressNotice&) = delete;
  TProgressNotice& operator=(const TProgressNotice&) = delete;

  // Shows `done` of `total` as a percentage, or the label alone for a total of 0 (not
  // known); the notice appears only once the work has taken a moment. False once the
  // user pressed Esc, which is consumed. Other keys stay queued for afterwards.
  [[nodiscard]] bool Update(std::uint64_t done, std::uint64_t total);
  // As Update, but shows `lines` below the label (counts of what was done) in place of
  // a percentage.
  [[nodiscard]] bool UpdateLines(std::span<const std::string> lines);
  // Sleeps until one of `watched` is ready or input comes (taken as Update takes it), but
  // no longer than until the notice is due to appear.
  void WaitFor(std::span<pollfd> watched);

  bool Shown() const { return box_ != nullptr; }

 private:
  // False once stopped; shows the box when it is due.
  bool Going();
  // Takes what was typed meanwhile; true when Esc was among it.
  bool EscTyped();
  // Keeps an event for afterwards; true when it is Esc, which is consumed.
  bool TakeTyped(const host::InputEvent& event);
  void Show();
  void ShowPercent(int percent);  // kNoPercent: the label alone
  void ShowText(std::string text);  // redrawn when it changed
  void Hide();

  std::string label_;
  std::chrono::steady_clock::time_point showAt_;
  tv::TDialog* box_ = nullptr;
  tv::TStaticText* text_ = nullptr;
  static constexpr int kNoPercent = -1;
  int percent_ = -2;  // none shown yet
  std::string shown_;
  bool stopped_ = false;
  host::EventQueue typed_;  // events other than Esc, given back at the end
};

// The whole part of done / total in percent, 0 to 100 (100 for an empty total).
int Percent(std::uint64_t done, std::uint64_t total);

}  // namespace services
