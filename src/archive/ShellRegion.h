// The record that the shell window's video hooks work from: the region of screen cells
// a child's console output is confined to, its attribute and the print-screen state;
// and the cursor bytes of the BIOS data area, where the hook keeps the cursor.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace archive {

// The registers of a video BIOS request (INT 10h). For teletype output AL carries a
// whole Unicode character on this host; for every other service it is the byte.
struct VideoRegs {
  std::uint8_t ah = 0;
  char32_t al = 0;
  std::uint8_t bh = 0, bl = 0;
  std::uint8_t ch = 0, cl = 0;
  std::uint8_t dh = 0, dl = 0;
};

using VideoHandler = std::function<void(VideoRegs&)>;
using PrintScreenHandler = std::function<void()>;

struct TShellRegion {
  VideoHandler OldVideoVector;              // INT 10h before ShellVideoHook
  PrintScreenHandler OldPrintScreenVector;  // INT 5 before ShellPrintScreenHook
  std::uint8_t Left = 0, Top = 0;           // top-left cell, screen column and row
  std::uint8_t Right = 0, Bottom = 0;       // bottom-right cell, inclusive
  std::uint8_t Attr = 0;                    // of every cell the hook writes, clears or scrolls in
  std::uint8_t SavedCol = 0, SavedRow = 0;  // cursor when a print-screen began
  bool PrintScreenActive = false;
};

// The BIOS data area's cursor bytes (segment 40h): the active display page (62h) and
// the cursor word of each page (50h + 2p), column in the low byte, row in the high byte.
struct TBiosCursorArea {
  std::uint8_t ActivePage = 0;
  std::array<std::uint16_t, 8> CursorWord{};
  [[nodiscard]] std::uint16_t& ActiveCursorWord() { return CursorWord[ActivePage & 7]; }
};

[[nodiscard]] inline std::uint16_t CursorWordOf(std::uint8_t col, std::uint8_t row) {
  return static_cast<std::uint16_t>(row << 8 | col);
}

// The attribute the terminal shows before the framework takes it over: its normal
// colour, 07h. Called once at start-up; bit 7 (blink) is never used.
void CaptureShellAttr();

// The region inside a window with bounds (x1, y1)-(x2, y2) in desktop coordinates,
// desktop row 0 being screen row 1: Left = x1 + 1, Top = y1 + 2, Right = x2 - 2,
// Bottom = y2 - 1, in 8-bit arithmetic; the cursor word of the active page is set to
// (Left, Top).
void SetShellRegion(std::uint8_t x1, std::uint8_t y1, std::uint8_t x2, std::uint8_t y2);

}  // namespace archive
