/*
 * Shows a centred notice on the desktop and takes it away again. BusyShown and BusyBox change
 * together, and a second request while a notice is up does nothing.
 */
#include "app/BusyNotice.h"

#include <memory>

#include "tv/Program.h"
#include "tv/StaticText.h"

using namespace tv;

bool BusyShown = false;
TBusyBox* BusyBox = nullptr;

namespace {

void PaintNow() {
  if (TProgram::application) TProgram::application->paint();
}

}  // namespace

TBusyBox::TBusyBox(const TRect& bounds, std::string title) : TDialog(bounds, std::move(title)) {
  // Without a close button the box cannot be closed from its frame, which would leave BusyBox
  // dangling.
  flags &= static_cast<uchar>(~wfClose);
}

void ShowBusy(int width, int height, std::string_view text, const FormatArgs& params) {
  if (BusyShown || !TProgram::deskTop) return;
  auto box = std::make_unique<TBusyBox>(TRect(0, 0, width, height), "");
  box->options |= ofCentered;
  TRect inner = box->getExtent();
  inner.grow(-1, -1);
  box->insert(std::make_unique<TStaticText>(inner, FormatStr(text, params)));
  BusyBox = TProgram::deskTop->insert(std::move(box));
  BusyShown = true;
  PaintNow();
}

void HideBusy() {
  if (!BusyShown) return;
  TGroup::destroy(BusyBox);
  BusyBox = nullptr;
  BusyShown = false;
  PaintNow();
}

BusyScope::BusyScope(int width, int height, std::string_view text) : shown_(!BusyShown) {
  ShowBusy(width, height, text);
  // Only the scope that put the box up hides it; for a nested one, or one without a desktop, this
  // stays false.
  shown_ = shown_ && BusyShown;
}

BusyScope::~BusyScope() {
  if (shown_) HideBusy();
}
