// Text laid out in the view: words wrap at blanks, 0Dh breaks a line, 03h at the start
// of a line centres it.
#pragma once

#include <string>
#include <vector>

#include "tv/View.h"

namespace tv {

class TStaticText : public TView {
 public:
  TStaticText(const TRect& bounds, std::string text);
  void draw() override;
  uchar getColor(ushort index) override;
  virtual std::string getText();

  std::string text;
};

// The lines the text gives in `width` columns, each with whether it is centred.
struct TextLine {
  std::u32string text;
  bool centred = false;
};
std::vector<TextLine> LayoutText(std::u32string_view text, int width);

}  // namespace tv
