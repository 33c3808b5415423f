// Expected rows of the hex dump, built from an independent dump (xxd) and the row layout:
// offset in five digits, two blanks, four groups of four "XX " separated by "│ ", a
// blank, the bytes as CP437 glyphs.
#pragma once

#include <string>
#include <vector>

namespace hex_testing {

// The rows xxd gives for the file, in the dump's screen text (UTF-8).
std::vector<std::string> XxdRows(const std::string& path);

// The row for `offset` with `bytes` (up to 16) shown and the rest blank.
std::string ExpectedRow(unsigned offset, const std::string& bytes);

}  // namespace hex_testing
