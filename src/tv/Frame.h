// A window's frame: border, centred title, number, close and zoom icons, resize corner.
#pragma once

#include "tv/View.h"

namespace tv {

class TFrame : public TView {
 public:
  explicit TFrame(const TRect& bounds);
  void draw() override;
  void handleEvent(TEvent& event) override;
  void setState(ushort aState, bool enable) override;

 private:
  void frameLine(class TDrawBuffer& b, int y, uchar color, bool dbl);
  void drawTitle(class TDrawBuffer& b, class TWindow& window, uchar color);
  void drawIcons(class TDrawBuffer& b, class TWindow& window, ushort colors);
};

}  // namespace tv
