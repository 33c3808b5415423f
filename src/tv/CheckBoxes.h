// A column of check boxes, "[X] text" or "[ ] text", one a row; value has bit i set for
// a ticked item i. Space or a click ticks and unticks; Up and Down move between the
// items; Alt with an item's hot key (or the plain letter once the focused view has
// passed the key on) focuses it and ticks or unticks it.
#pragma once

#include <string>
#include <vector>

#include "tv/View.h"

namespace tv {

class TCheckBoxes : public TView {
 public:
  TCheckBoxes(const TRect& bounds, std::vector<std::string> items);

  void draw() override;
  void handleEvent(TEvent& event) override;
  void setState(ushort aState, bool enable) override;

  bool mark(int item) const { return (value >> item) & 1u; }
  void press(int item);

  std::vector<std::string> items;
  unsigned value = 0;
  int selected = 0;  // the item the cursor is on

 private:
  void moveTo(int item);
  int itemAt(TPoint local) const;
  bool pressHotKey(const TEvent& event);
};

}  // namespace tv
