/*
 * Sets the region, attribute and starting cursor in the shared state that the video hooks read.
 */
#include "archive/ShellRegion.h"

#include "archive/ArchiveState.h"

namespace archive {
namespace {

constexpr std::uint8_t kTerminalNormalAttribute = 0x07;

}  // namespace

void CaptureShellAttr() { State().ShellRegion.Attr = kTerminalNormalAttribute & 0x7F; }

void SetShellRegion(std::uint8_t x1, std::uint8_t y1, std::uint8_t x2, std::uint8_t y2) {
  TShellRegion& region = State().ShellRegion;
  // Bounds (0, 0)-(80, 20) give columns 1 to 78 and rows 2 to 19, with the cursor at (1, 2).
  region.Left = static_cast<std::uint8_t>(x1 + 1);
  region.Top = static_cast<std::uint8_t>(y1 + 2);
  region.Right = static_cast<std::uint8_t>(x2 - 2);
  region.Bottom = static_cast<std::uint8_t>(y2 - 1);
  State().BiosCursorArea.ActiveCursorWord() = CursorWordOf(region.Left, region.Top);
}

}  // namespace archive
