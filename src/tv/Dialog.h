// A grey, modal-ready window: Esc cancels, Enter presses the default button.
#pragma once

#include "tv/Window.h"

namespace tv {

class TDialog : public TWindow {
 public:
  TDialog(const TRect& bounds, std::string title);
  void handleEvent(TEvent& event) override;
  bool valid(ushort command) override;
  // A dialog keeps its size when the screen gets smaller than it (it shows its top-left
  // part meanwhile), so it is whole again once the screen is large enough.
  void sizeLimits(TPoint& min, TPoint& max) override;
};

}  // namespace tv
