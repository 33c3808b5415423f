// The program's string helpers on UTF-8 host strings. A character is one valid UTF-8
// sequence, or a single byte that is not part of one (a raw CP437 byte).
#pragma once

#include <cstddef>
#include <string>

namespace host::dos {

// a-z to A-Z, UTF-8 ä ö ü to Ä Ö Ü, and the raw CP437 bytes 84h 94h 81h to 8Eh 99h 9Ah
// where they are not part of a valid UTF-8 sequence and their capital would not become
// one; everything else unchanged. The number of characters never changes.
[[nodiscard]] std::string UpperStr(std::string text);

// The first count characters (all of text when it is shorter).
[[nodiscard]] std::string LeftStr(const std::string& text, std::size_t count);

// The last count characters (all of text when count is not less than its length).
[[nodiscard]] std::string RightStr(const std::string& text, std::size_t count);

}  // namespace host::dos
