#include "ShellScreen.h"

#include "tv/Screen.h"

namespace archive::testing {

using tv::TScreen;

ShellScreen::ShellScreen() {
  TScreen::attach(&display_, &input_);
  for (int y = 0; y < TScreen::height(); ++y) {
    for (int x = 0; x < TScreen::width(); ++x) TScreen::at(x, y) = kPattern;
  }
  ShellRegion = TShellRegion{};
  ShellRegion.Attr = kShellAttr;
  BiosCursorArea = TBiosCursorArea{};
}

ShellScreen::~ShellScreen() {
  ShellRegion = TShellRegion{};
  TScreen::detach();
}

void ShellScreen::SetRegion(std::uint8_t left, std::uint8_t top, std::uint8_t right, std::uint8_t bottom) {
  ShellRegion.Left = left;
  ShellRegion.Top = top;
  ShellRegion.Right = right;
  ShellRegion.Bottom = bottom;
  SetCursor(left, top);
}

std::vector<std::u32string> ShellScreen::RegionRows() const {
  std::vector<std::u32string> rows;
  for (int y = ShellRegion.Top; y <= ShellRegion.Bottom; ++y) {
    std::u32string row;
    for (int x = ShellRegion.Left; x <= ShellRegion.Right; ++x) row += TScreen::at(x, y).ch;
    rows.push_back(row);
  }
  return rows;
}

bool ShellScreen::OutsideUntouched() const {
  for (int y = 0; y < TScreen::height(); ++y) {
    for (int x = 0; x < TScreen::width(); ++x) {
      const bool inside = x >= ShellRegion.Left && x <= ShellRegion.Right && y >= ShellRegion.Top &&
                          y <= ShellRegion.Bottom;
      if (!inside && !(TScreen::at(x, y) == kPattern)) return false;
    }
  }
  return true;
}

std::pair<int, int> ShellScreen::Cursor() const {
  const std::uint16_t word = BiosCursorArea.CursorWord[BiosCursorArea.ActivePage];
  return {word & 0xFF, word >> 8};
}

void ShellScreen::SetCursor(int col, int row) {
  BiosCursorArea.ActiveCursorWord() = CursorWordOf(static_cast<std::uint8_t>(col), static_cast<std::uint8_t>(row));
}

}  // namespace archive::testing
