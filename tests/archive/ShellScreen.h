// A fixture for the shell window's hooks: a headless 80 x 25 screen whose every cell
// holds a pattern, a small region on it, and the cursor in the BIOS data area.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/ArchiveState.h"
#include "host/terminal/HeadlessTerminal.h"

namespace archive::testing {

inline constexpr host::Cell kPattern{U'#', 0x71};
inline constexpr std::uint8_t kShellAttr = 0x07;

class ShellScreen : public ::testing::Test {
 protected:
  ShellScreen();
  ~ShellScreen() override;

  // Left, Top, Right, Bottom of the region; the cursor is put at (Left, Top).
  void SetRegion(std::uint8_t left, std::uint8_t top, std::uint8_t right, std::uint8_t bottom);
  // The rows of the region as text.
  std::vector<std::u32string> RegionRows() const;
  // True when every cell outside the region still holds the pattern.
  bool OutsideUntouched() const;
  // The cursor word of the active page as (column, row).
  std::pair<int, int> Cursor() const;
  void SetCursor(int col, int row);

  host::HeadlessDisplay display_;
  host::HeadlessInput input_;
};

}  // namespace archive::testing
