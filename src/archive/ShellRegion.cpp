#include "archive/ShellRegion.h"

namespace archive {
namespace {

constexpr std::uint8_t kTerminalNormalAttribute = 0x07;

}  // namespace

void CaptureShellAttr() { ShellRegion.Attr = kTerminalNormalAttribute & 0x7F; }

void SetShellRegion(std::uint8_t x1, std::uint8_t y1, std::uint8_t x2, std::uint8_t y2) {
  ShellRegion.Left = static_cast<std::uint8_t>(x1 + 1);
  ShellRegion.Top = static_cast<std::uint8_t>(y1 + 2);
  ShellRegion.Right = static_cast<std::uint8_t>(x2 - 2);
  ShellRegion.Bottom = static_cast<std::uint8_t>(y2 - 1);
  BiosCursorArea.ActiveCursorWord() = CursorWordOf(ShellRegion.Left, ShellRegion.Top);
}

}  // namespace archive
