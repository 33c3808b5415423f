/*
 * Puts the process-wide screen and the shell's global state into a known start for one input, and
 * later reads the same globals back to judge what the output did to them. Construction paints
 * every cell with the pattern before it sets the region, so a cell that still equals the pattern
 * passes as untouched. Apart from the hooks nothing is kept per object, so two runs are compared
 * through the copies that Cells() and Cursor() return, taken before the next object starts the
 * screen anew.
 */
#include "ShellScreen.h"

#include "FuzzCheck.h"
#include "archive/ArchiveState.h"
#include "host/terminal/HeadlessTerminal.h"
#include "host/cells/PrintableGlyph.h"
#include "tv/Screen.h"

namespace fuzz {
namespace {

const archive::TShellRegion& Region() { return archive::State().ShellRegion; }

using tv::TScreen;

void AttachScreen() {
  static host::HeadlessDisplay display;
  static host::HeadlessInput input;
  // The screen stays attached from one input to the next, so display and input are static and
  // outlive each ShellScreen.
  if (!TScreen::attached()) TScreen::attach(&display, &input);
}

bool InRegion(int x, int y) {
  return x >= Region().Left && x <= Region().Right && y >= Region().Top && y <= Region().Bottom;
}

std::uint8_t SetUpByte(std::string_view setUp, std::size_t index) {
  return index < setUp.size() ? static_cast<std::uint8_t>(setUp[index]) : 0;
}

// value in first..last.
std::uint8_t InRange(std::uint8_t value, int first, int last) {
  // For 0..77 a byte of 200 gives 200 % 78 = 44. last must not lie below first, or the divisor can
  // become 0.
  return static_cast<std::uint8_t>(first + value % (last - first + 1));
}

// A window on the 23 desktop rows with room for at least one cell inside its frame.
void SetWindow(std::string_view setUp) {
  const std::uint8_t x1 = InRange(SetUpByte(setUp, 1), 0, 77);
  // x1 is at most 77, so x1 + 3 never passes 80: x1 = 77 leaves 80 as the single choice.
  const std::uint8_t x2 = InRange(SetUpByte(setUp, 2), x1 + 3, 80);
  const std::uint8_t y1 = InRange(SetUpByte(setUp, 3), 0, 20);
  const std::uint8_t y2 = InRange(SetUpByte(setUp, 4), y1 + 3, 23);
  archive::SetShellRegion(x1, y1, x2, y2);
}

}  // namespace

ShellScreen::ShellScreen(std::string_view setUp) {
  AttachScreen();
  for (int y = 0; y < TScreen::height(); ++y) {
    for (int x = 0; x < TScreen::width(); ++x) TScreen::at(x, y) = kPattern;
  }
  // The hooks are in place (a member of this screen): only the cursor starts anew.
  archive::State().BiosCursorArea = {};
  archive::State().ShellRegion.Attr = SetUpByte(setUp, 0) & 0x7F;
  SetWindow(setUp);
}

void ShellScreen::CheckCursor() const {
  Check(archive::State().BiosCursorArea.ActivePage == 0, "the active page stays 0");
  const std::uint16_t cursor = Cursor();
  // The low byte is the column and the high byte the row: 0x0A05 is column 5, row 10.
  Check(InRegion(cursor & 0xFF, cursor >> 8), "the cursor stays inside the region");
}

void ShellScreen::CheckCells() const {
  for (int y = 0; y < TScreen::height(); ++y) {
    for (int x = 0; x < TScreen::width(); ++x) {
      const host::Cell& cell = TScreen::at(x, y);
      Check(InRegion(x, y) || cell == kPattern, "no cell outside the region changes");
      Check(host::PrintableGlyph(cell.ch) == cell.ch, "every cell holds a printable glyph");
    }
  }
}

void ShellScreen::CheckRegionAttributes() const {
  for (int y = Region().Top; y <= Region().Bottom; ++y) {
    for (int x = Region().Left; x <= Region().Right; ++x) {
      const host::Cell& cell = TScreen::at(x, y);
      Check(cell == kPattern || cell.attr == Region().Attr, "the region is written in its attribute only");
    }
  }
}

std::vector<host::Cell> ShellScreen::Cells() const { return TScreen::cells(); }

std::uint16_t ShellScreen::Cursor() const { return archive::State().BiosCursorArea.ActiveCursorWord(); }

}  // namespace fuzz
