// The busy notice: a small box in the middle of the desktop while a long operation runs.
// It is inserted, not executed, so no event reaches it; at most one exists at a time.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "tv/Dialog.h"
#include "tv/FormatStr.h"
#include "tv/StaticText.h"

namespace services {

// A width x height box without a close icon, to be centred on the desktop, its text
// filling the inside.
class TBusyBox : public tv::TDialog {
 public:
  TBusyBox(int width, int height, std::string text);
  tv::TStaticText* Text() const { return text_; }

 private:
  tv::TStaticText* text_;
};

// Draws the screen at once, a notice over the desktop as it stands (also before the first
// screen, while files named on the command line load).
void PaintNow();

// Shows `text` expanded with `params` in a width x height box centred on the desktop,
// drawn before the call returns. Does nothing while a notice is shown.
void ShowBusy(int width, int height, std::string_view text, const tv::FormatArgs& params = {});
// When what a notice covered is shown again: at once, or with the next paint of the
// screen, for a notice that a window drawn right after covers.
enum class Removal { Now, WithNextPaint };

// Removes the notice, and what it covered is shown again as `removal` says; does nothing
// without one.
void HideBusy(Removal removal = Removal::Now);

// Shows a notice for the lifetime of the scope, on every way out.
class BusyScope {
 public:
  BusyScope(int width, int height, std::string_view text, Removal removal = Removal::Now);
  ~BusyScope();
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  bool shown_;
  Removal removal_;
};

}  // namespace services
