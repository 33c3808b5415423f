/*
 * Sizes and fills the line-number gutter: the digits of the largest number plus a blank, so 999
 * takes 4 cells.
 */
#include "textview/LineGutter.h"

#include <algorithm>

namespace textview {

std::size_t GutterWidth(std::uint64_t largest) { return std::to_string(std::max<std::uint64_t>(largest, 1)).size() + 1; }

std::string GutterText(std::optional<std::uint64_t> number, std::size_t width) {
  const std::string digits = number ? std::to_string(*number) : std::string();
  // Also keeps width - 1 below from wrapping at width 0.
  if (digits.size() + 1 > width) return digits.substr(0, width);
  return std::string(width - 1 - digits.size(), ' ') + digits + ' ';
}

std::size_t FittingGutterWidth(std::uint64_t bound, std::size_t columns,
                               const std::function<std::uint64_t(std::size_t textWidth)>& largestAt) {
  std::size_t width = std::min(GutterWidth(bound), columns);
  // Narrower for the numbers shown at this width, when those shown then fit it too.
  const std::size_t narrower = GutterWidth(largestAt(columns - width));
  // Widening the text can bring larger numbers into view: if 5 cells show up to 999 but 4 show
  // 1000, it stays 5.
  if (narrower < width && GutterWidth(largestAt(columns - narrower)) <= narrower) width = narrower;
  return width;
}

}  // namespace textview
