// The notice of a long operation that shows how far it has come ("Suche... 42 %") and
// can be stopped with Esc. Like the busy notice it is inserted, not executed; it is
// redrawn only when the percentage changes, and the keyboard is looked at without
// waiting, so the work goes on at full speed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace services {

class TProgressNotice {
 public:
  // `label` is the text before the percentage ("Suche...", "Zähle Zeilen...").
  explicit TProgressNotice(std::string_view label);
  ~TProgressNotice();
  TProgressNotice(const TProgressNotice&) = delete;
  TProgressNotice& operator=(const TProgressNotice&) = delete;

  // Shows `done` of `total` as a percentage (the notice appears only once the work has
  // taken a moment); false once the user pressed Esc, which is consumed. Other keys stay
  // queued for afterwards.
  [[nodiscard]] bool Update(std::uint64_t done, std::uint64_t total);
};

}  // namespace services
