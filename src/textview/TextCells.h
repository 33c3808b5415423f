// A kept line as the text window shows it, one cell per character: bytes as their CP437
// glyphs (at most `maxCells` of them), UTF-8 text composed to NFC, each character made
// printable in one cell (control characters as their CP437 glyphs; C1 controls,
// unassigned and private-use characters, wide characters and lone combining marks as a
// replacement).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace textview {

std::u32string TextCells(std::string_view line, bool utf8, std::size_t maxCells);

// Whether every byte of text is ASCII (then a kept line's cells are its bytes).
bool IsAsciiText(std::string_view text);

// A byte-order mark at the start of UTF-8 text is not shown.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace textview
