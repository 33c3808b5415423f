// Characters in rows of cells. A wide character takes two cells (the character and the
// rest, marked kWide and kWideRest); a zero-width one joins the cell before it. Whatever
// writes into a row keeps columns fixed: a wide character cut by the end of the room, or
// one that a write covers in half, becomes a blank.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "host/cells/TerminalBackend.h"

namespace host {

// The cells a character takes as shown: 2 for wide characters, 0 for those that join the
// character before them (combining marks, format characters), 1 for all others (control
// characters and those terminals do not agree on are shown as one glyph).
int CellWidth(char32_t ch);
int TextWidth(std::u32string_view text);
// The longest start of text that takes at most `width` cells, with the zero-width
// characters after it; and the longest end of text that does.
std::u32string_view LeadingCells(std::u32string_view text, int width);
std::u32string_view TrailingCells(std::u32string_view text, int width);
// A combining mark that is sent with the character before it (variation selectors and
// format characters are left out: terminals disagree about their widths).
bool IsCombiningMark(char32_t ch);

// Writes ch at row[x], the room ending before row[end], joining a zero-width character to
// the cell before x when x > start (a replacement glyph otherwise). Attribute 0 keeps the
// cell's attribute. Answers the cells taken: 0, 1 or 2.
int PutChar(std::span<Cell> row, int x, int start, int end, char32_t ch, std::uint8_t attr, std::uint8_t style = 0);

// A wide character across row[x-1] and row[x] becomes two blanks.
void SplitWide(std::span<Cell> row, int x);

// Copies `cells` into row from x on, as far as the row goes; a wide character cut at
// either end of the copy, or covered in half by it, becomes a blank.
void CopyCells(std::span<Cell> row, int x, std::span<const Cell> cells);

// Whether the cell at x of a row is the rest of a wide character whose start is at x-1
// (and the start one whose rest follows).
bool IsWideStart(std::span<const Cell> row, int x);
bool IsWideRest(std::span<const Cell> row, int x);

}  // namespace host
