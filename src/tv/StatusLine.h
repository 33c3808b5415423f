// The status line: key bindings, some of them shown as clickable texts.
#pragma once

#include <string>
#include <vector>

#include "tv/View.h"

namespace tv {

struct TStatusItem {
  std::string text;  // empty: the key is bound without showing anything
  ushort keyCode = 0;
  ushort command = 0;
};

struct TStatusDef {
  ushort min = 0, max = 0xFFFF;
  std::vector<TStatusItem> items;
};

class TStatusLine : public TView {
 public:
  TStatusLine(const TRect& bounds, std::vector<TStatusDef> defs);

  void draw() override;
  void handleEvent(TEvent& event) override;

  std::vector<TStatusDef> defs;

 protected:
  // The column just past the items drawn last; the rest of the line is free.
  int itemsEnd() const { return itemsEnd_; }

 private:
  const std::vector<TStatusItem>* items() const;
  const TStatusItem* itemAt(TPoint local) const;
  void drawSelect(const TStatusItem* selected);
  const TStatusItem* selected_ = nullptr;
  int itemsEnd_ = 0;
};

}  // namespace tv
