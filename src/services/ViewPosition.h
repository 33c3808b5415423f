// Where a window's view stands in what it shows, for the status line's right end.
#pragma once

#include <cstdint>

namespace services {

struct TViewPosition {
  enum class Unit { Line, Byte };
  Unit unit = Unit::Line;
  // Lines: the first in view, from 1 (0 for an empty text); bytes: the offset of the
  // first in view.
  std::uint64_t first = 0;
  // The lines or bytes up to the view's bottom, its last line or byte included.
  std::uint64_t end = 0;
  // The lines or bytes known.
  std::uint64_t total = 0;
  // Every line has been found and the source's end is known: only then is a
  // percentage claimed.
  bool final = true;
  // Offsets are shown with at least this many hexadecimal digits.
  int offsetDigits = 5;
  // Of the last line in view, the share of its rows down to the view's bottom: less
  // than 1 where a wrapped line goes on below the view.
  double lastLineShown = 1;
  bool operator==(const TViewPosition&) const = default;
};

// A window's interior that can say where its view stands.
class TPositioned {
 public:
  virtual ~TPositioned() = default;
  [[nodiscard]] virtual TViewPosition Position() = 0;
};

}  // namespace services
