// A scroll bar with arrows, page areas and an indicator; values are 32-bit.
#pragma once

#include "tv/View.h"

namespace tv {

class TScrollBar : public TView {
 public:
  explicit TScrollBar(const TRect& bounds);

  void draw() override;
  void handleEvent(TEvent& event) override;
  uchar getColor(ushort index) override;
  virtual void scrollDraw();
  virtual int scrollStep(int part);

  void setParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep);
  void setRange(int aMin, int aMax);
  void setStep(int aPgStep, int aArStep);
  void setValue(int aValue);

  // setParams keeps minVal <= value <= maxVal; writing these fields directly skips the clamp, the
  // redraw and the broadcast.
  int value = 0;
  int minVal = 0;
  int maxVal = 0;
  int pgStep = 1;
  int arStep = 1;
  bool vertical() const { return size.x == 1; }

 private:
  int getPos() const;
  int getSize() const;
  int partAt(TPoint local) const;
  void drawPos(int pos);
};

// For the first eight, bit 0 means forward, bit 1 means page and adding 4 means vertical; partAt
// and scrollStep calculate with these numbers, so they must keep their values.
enum : int { sbLeftArrow = 0, sbRightArrow = 1, sbPageLeft = 2, sbPageRight = 3, sbUpArrow = 4,
             sbDownArrow = 5, sbPageUp = 6, sbPageDown = 7, sbIndicator = 8 };

}  // namespace tv
