/*
 * Builds the position text in several lengths and picks the longest that fits. Forms lists the
 * candidates for a line or byte position, with Percent supplying the share, and ViewPositionText
 * takes the first one within the room.
 */
#include "app/ViewPositionText.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <vector>

namespace app {

namespace {

using services::TViewPosition;

// How far through the lines or bytes the view's bottom stands; 100 only at the end.
std::uint64_t Percent(const TViewPosition& position) {
  if (position.end >= position.total && position.lastLineShown >= 1) return 100;
  // The last line counts only as far as it is shown: with end 50, half of that line visible and a
  // total of 200, 49.5 lines give 24%.
  const long double end = position.end == 0 ? 0 : static_cast<long double>(position.end) - 1 + position.lastLineShown;
  const auto share = static_cast<std::uint64_t>(end * 100 / static_cast<long double>(position.total));
  return std::min<std::uint64_t>(share, 99);
}

// `digits` is a minimum width: 1F0 with 5 digits becomes 001F0, and a longer offset is not
// shortened to it.
std::string Hex(std::uint64_t offset, int digits) {
  char text[24];
  std::snprintf(text, sizeof text, "%0*" PRIX64, digits, offset);
  return text;
}

// From the longest to the shortest.
std::vector<std::string> Forms(const TViewPosition& position) {
  const std::string percent = " " + std::to_string(Percent(position)) + "%";
  if (position.unit == TViewPosition::Unit::Byte) {
    const std::string offset = Hex(position.first, position.offsetDigits);
    return {"Position " + offset + percent, offset + percent, offset};
  }
  const std::string first = std::to_string(position.first);
  // A percentage of a total that is still growing would mislead, so these forms have none.
  if (!position.final) {
    const std::string counted = first + "/" + std::to_string(position.total) + "+";
    return {"Zeile " + counted, counted, first};
  }
  const std::string lines = first + "/" + std::to_string(position.total);
  return {"Zeile " + lines + percent, lines + percent, first + percent, first};
}

}  // namespace

std::string ViewPositionText(const TViewPosition& position, int room) {
  for (std::string& form : Forms(position))
    if (static_cast<int>(form.size()) <= room) return std::move(form);
  // Nothing fits, as when the room is zero or negative; the status line then writes no position.
  return {};
}

}  // namespace app
