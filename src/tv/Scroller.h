// A view onto a larger area, scrolled by two scroll bars.
#pragma once

#include "tv/View.h"

namespace tv {

class TScrollBar;

class TScroller : public TView {
 public:
  TScroller(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar);

  void handleEvent(TEvent& event) override;
  void changeBounds(const TRect& bounds) override;
  void setState(ushort aState, bool enable) override;
  uchar getColor(ushort index) override;
  virtual void scrollDraw();

  void scrollTo(int x, int y);
  void setLimit(int x, int y);

  TPoint delta;
  TPoint limit;
  TScrollBar* hScrollBar;
  TScrollBar* vScrollBar;

 private:
  void showScrollBars();
};

}  // namespace tv
