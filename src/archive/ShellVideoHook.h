// The handlers that confine a child's console output to ShellRegion while it runs:
// ShellVideoHook in place of the video BIOS, ShellPrintScreenHook in place of the
// print-screen entry. Characters go straight into the framework's screen cells.
#pragma once

#include <cstdint>

#include "archive/ShellRegion.h"

namespace archive {

// Services 00h (set video mode), 02h (set cursor position), 06h (scroll up) and 0Eh
// (teletype output) are redirected into the region; 02h and 06h, and every other
// service, continue in ShellRegion.OldVideoVector.
void ShellVideoHook(VideoRegs& regs);

// Records the cursor and lets the print-screen routine (OldPrintScreenVector) move the
// cursor freely until the next teletype output, mode set or scroll.
void ShellPrintScreenHook();

// Keeps a position inside the region; a row below it scrolls the region up once.
void ConfineCursor(std::uint8_t& col, std::uint8_t& row);

// Moves the rows Top + 1 .. Bottom one row up; row Bottom becomes blank in Attr.
void ScrollRegionUp();

// Blanks every cell of the region in Attr.
void ClearRegion();

// Screen cell (c, r) := ch in attribute a; ch is shown as a printable glyph (a control
// character as its CP437 glyph). Cells outside the screen are left alone.
void PutCell(std::uint8_t c, std::uint8_t r, std::uint8_t a, char32_t ch);

}  // namespace archive
