// The desktop: a patterned background under the windows, which it tiles and cascades.
#pragma once

#include "tv/Group.h"

namespace tv {

class TBackground : public TView {
 public:
  TBackground(const TRect& bounds, char32_t pattern);
  void draw() override;
  char32_t pattern;
};

class TDeskTop : public TGroup {
 public:
  explicit TDeskTop(const TRect& bounds);
  void handleEvent(TEvent& event) override;
  // After a resize of the screen: centred views are centred again, and a window whose
  // top-left corner is no longer on the desktop comes back as far as needed.
  void changeBounds(const TRect& bounds) override;
  // Arrange the visible tileable windows over r; nothing happens with none.
  void tile(const TRect& r);
  void cascade(const TRect& r);
  TBackground* background = nullptr;

 private:
  std::vector<TView*> tileableWindows() const;
  // A window that cmNext and cmPrev may bring to the front.
  bool IsWindowToSelect(TView* view) const;
};

}  // namespace tv
