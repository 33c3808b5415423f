// The label of a control: one leading blank, then the text with its hot key between
// tildes. A click or the hot key (Alt, or the plain letter once the focused view has
// passed the key on) focuses the control; the label lights up while it is focused.
#pragma once

#include <string>

#include "tv/View.h"

namespace tv {

class TLabel : public TView {
 public:
  TLabel(const TRect& bounds, std::string text, TView* link);

  void draw() override;
  void handleEvent(TEvent& event) override;

  std::string text;
  TView* link;

 private:
  void focusLink();
  bool light_ = false;
};

}  // namespace tv
