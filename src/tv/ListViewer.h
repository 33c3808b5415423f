// A list of items in one or more columns with a focused item. With more than one column
// the columns are divided by a line and move sideways by whole columns; the vertical
// scroll bar (which may lie horizontally) follows the focused item, the horizontal one
// shifts the text of a one-column list.
#pragma once

#include <string>

#include "tv/View.h"

namespace tv {

class TScrollBar;

class TListViewer : public TView {
 public:
  TListViewer(const TRect& bounds, int numCols, TScrollBar* hScrollBar, TScrollBar* vScrollBar);

  void draw() override;
  void handleEvent(TEvent& event) override;
  void setState(ushort aState, bool enable) override;

  // The text of an item as it is shown; maxChars cells are there for it.
  virtual std::u32string getText(int item, int maxChars) = 0;
  virtual bool isSelected(int item) { return item == focused; }
  virtual void focusItem(int item);
  // Enter, a double click or the space bar on an item.
  virtual void selectItem(int item);

  // focusItem for the nearest item that exists.
  void focusItemNum(int item);
  void setRange(int aRange);

  const int numCols;
  int topItem = 0;
  int focused = 0;
  int range = 0;
  TScrollBar* hScrollBar;
  TScrollBar* vScrollBar;

 private:
  int colWidth() const { return size.x / numCols + 1; }
  int itemAt(TPoint local) const { return topItem + (local.x / colWidth()) * size.y + local.y; }
  uchar itemColor(int item);
  bool moveByKey(ushort keyCode);
  void trackMouse(TEvent& event);
  int stepTowards(TPoint local) const;
};

}  // namespace tv
