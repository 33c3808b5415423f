// A kept line as the text window shows it, one cell per character: bytes as their CP437
// glyphs (at most `maxCells` of them), UTF-8 text as its own code points with each base
// composed with the marks after it where Unicode has one character for them (never a
// character replaced by another, host/cells/Composition.h), each character made
// printable in one cell (control characters as their CP437 glyphs; C1 controls,
// unassigned and private-use characters, wide characters and lone combining marks as a
// replacement).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace textview {

std::u32string TextCells(std::string_view line, bool utf8, std::size_t maxCells);

// The characters behind those cells, one for one: CP437 text as its glyphs, UTF-8 text
// composed as above with its control and wide characters as they stand.
std::u32string TextCharacters(std::string_view line, bool utf8, std::size_t maxCells);

// A byte-order mark at the start of UTF-8 text is not shown.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace textview
