// A grey, modal-ready window: Esc cancels, Enter presses the default button.
#pragma once

#include "tv/Window.h"

namespace tv {

class TDialog : public TWindow {
 public:
  TDialog(const TRect& bounds, std::string title);
  void handleEvent(TEvent& event) override;
  bool valid(ushort command) override;
};

}  // namespace tv
