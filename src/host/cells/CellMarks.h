// The combining marks of a cell. Most cells have none or one mark of the BMP, kept in the
// cell itself; the rare cell with several marks (Thai tone marks over vowel signs, Hebrew
// points, stacked Vietnamese accents) or one beyond the BMP keeps them in a side table,
// and its mark field names the entry by a code of the private-use area, which no mark has.
// Equal sequences share one entry, so cells compare by value as before.
#pragma once

#include <string>
#include <string_view>

#include "host/cells/TerminalBackend.h"

namespace host {

// The most marks a cell keeps; those after them are left out, as terminals leave them.
inline constexpr std::size_t kMostMarksInCell = 8;

// The marks of the cell, in order.
std::u32string MarksOf(const Cell& cell);

// Adds a mark after the cell's marks (as far as kMostMarksInCell and the table go).
void AddMark(Cell& cell, char32_t mark);

}  // namespace host
