// The screen of the shell fuzz targets: a headless 80 x 25 screen whose every cell holds
// a pattern, the region of a window on it, the shell window's hooks installed while the
// object lives, and the checks that the output kept to the region.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "archive/ShellHooks.h"
#include "host/cells/TerminalBackend.h"

namespace fuzz {

inline constexpr host::Cell kPattern{U'#', 0x71};

class ShellScreen {
 public:
  // The bytes that set up the screen: the region's attribute and the window's bounds.
  static constexpr std::size_t kSetUpBytes = 5;

  // Takes the set-up from the first kSetUpBytes of `setUp` (missing ones are 0).
  explicit ShellScreen(std::string_view setUp);

  // The cursor is inside the region on page 0.
  void CheckCursor() const;
  // No cell outside the region changed, and every cell holds a printable glyph.
  void CheckCells() const;
  // Every cell of the region holds the pattern or was written in the region's attribute.
  void CheckRegionAttributes() const;

  // The cells and the cursor word, to compare one run with another.
  std::vector<host::Cell> Cells() const;
  std::uint16_t Cursor() const;

 private:
  archive::ShellHooks hooks_;
};

}  // namespace fuzz
