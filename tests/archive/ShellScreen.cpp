/*
 * Gives each test a headless screen filled with a pattern and a fresh archive state, and reads
 * results straight from the screen cells and the BIOS cursor word. Tests set a region first, since
 * RegionRows and OutsideUntouched take their bounds from the shared state.
 */
#include "ShellScreen.h"

#include "tv/Screen.h"

namespace archive::testing {

using tv::TScreen;

ShellScreen::ShellScreen() {
  TScreen::attach(&display_, &input_);
  for (int y = 0; y < TScreen::height(); ++y) {
    for (int x = 0; x < TScreen::width(); ++x) TScreen::at(x, y) = kPattern;
  }
  State().Reset();
  // Set after Reset, which would otherwise overwrite it.
  State().ShellRegion.Attr = kShellAttr;
}

ShellScreen::~ShellScreen() {
  State().Reset();
  // The screen was given the addresses of display_ and input_, so it lets go of them before these
  // members are destroyed.
  TScreen::detach();
}

void ShellScreen::SetRegion(std::uint8_t left, std::uint8_t top, std::uint8_t right, std::uint8_t bottom) {
  TShellRegion& region = State().ShellRegion;
  region.Left = left;
  region.Top = top;
  region.Right = right;
  region.Bottom = bottom;
  SetCursor(left, top);
}

std::vector<std::u32string> ShellScreen::RegionRows() const {
  std::vector<std::u32string> rows;
  const TShellRegion& region = State().ShellRegion;
  // Right and Bottom belong to the region, so columns 2 to 5 give four characters.
  for (int y = region.Top; y <= region.Bottom; ++y) {
    std::u32string row;
    for (int x = region.Left; x <= region.Right; ++x) row += TScreen::at(x, y).ch;
    rows.push_back(row);
  }
  return rows;
}

bool ShellScreen::OutsideUntouched() const {
  const TShellRegion& region = State().ShellRegion;
  for (int y = 0; y < TScreen::height(); ++y) {
    for (int x = 0; x < TScreen::width(); ++x) {
      const bool inside = x >= region.Left && x <= region.Right && y >= region.Top && y <= region.Bottom;
      // Compares whole cells, so a changed attribute counts as well as a changed character.
      if (!inside && !(TScreen::at(x, y) == kPattern)) return false;
    }
  }
  return true;
}

std::pair<int, int> ShellScreen::Cursor() const {
  const TBiosCursorArea& area = State().BiosCursorArea;
  const std::uint16_t word = area.CursorWord[area.ActivePage];
  // The low byte is the column and the high byte the row: 0503h gives (3, 5).
  return {word & 0xFF, word >> 8};
}

void ShellScreen::SetCursor(int col, int row) {
  State().BiosCursorArea.ActiveCursorWord() = CursorWordOf(static_cast<std::uint8_t>(col), static_cast<std::uint8_t>(row));
}

}  // namespace archive::testing
