// A push button with a shadow; Enter presses the default button of a dialog.
#pragma once

#include <string>

#include "tv/View.h"

namespace tv {

class TButton : public TView {
 public:
  TButton(const TRect& bounds, std::string title, ushort command, ushort flags);

  void draw() override;
  void handleEvent(TEvent& event) override;
  void setState(ushort aState, bool enable) override;
  virtual void press();
  void makeDefault(bool enable);

  std::string title;
  ushort command;
  ushort flags;
  bool amDefault;

 private:
  void drawState(bool down);
  bool down_ = false;
};

}  // namespace tv
