/*
 * Puts a single notice on the desktop and takes it off again. The shared state holds the box and
 * whether it is shown, so a second request while one is up does nothing.
 */
#include "services/BusyNotice.h"

#include <memory>
#include <span>
#include <vector>

#include "services/ServicesState.h"
#include "tv/Menu.h"
#include "tv/Program.h"
#include "tv/StaticText.h"
#include "tv/StatusLine.h"

using namespace tv;

namespace services {

void PaintNow() {
  if (TProgram::application) TProgram::application->paint();
}

TBusyBox::TBusyBox(int width, int height, std::string text) : TDialog(TRect(0, 0, width, height), "") {
  flags &= static_cast<uchar>(~wfClose);
  options |= ofCentered;
  TRect inner = getExtent();
  inner.grow(-1, -1);
  text_ = insert(std::make_unique<TStaticText>(inner, std::move(text)));
}

void ShowBusy(int width, int height, std::string_view text, const FormatArgs& params) {
  TServicesState& state = State();
  // Without a desktop BusyShown stays false, so HideBusy then has nothing to remove.
  if (state.BusyShown || !TProgram::deskTop) return;
  state.BusyBox = TProgram::deskTop->insert(std::make_unique<TBusyBox>(width, height, FormatStr(text, params)));
  state.BusyShown = true;
  PaintNow();
}

void HideBusy(Removal removal) {
  TServicesState& state = State();
  if (!state.BusyShown) return;
  // Deletes the box, so the pointer is cleared right after.
  TGroup::destroy(state.BusyBox);
  state.BusyBox = nullptr;
  state.BusyShown = false;
  if (removal == Removal::Now)
    PaintNow();
  else
    TProgram::invalidateScreen();
}

BusyScope::BusyScope(int width, int height, std::string_view text, Removal removal)
    : shown_(!State().BusyShown), removal_(removal) {
  ShowBusy(width, height, text);
  // True only if no notice was up before and one is now. A nested scope therefore leaves the outer
  // scope's notice alone.
  shown_ = shown_ && State().BusyShown;
}

BusyScope::~BusyScope() {
  if (shown_) HideBusy(removal_);
}

}  // namespace services
