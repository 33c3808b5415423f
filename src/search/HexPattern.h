// What a hex window searches for: byte strings, from a text or from hex digits; any of
// them is a match.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "search/BlockSearch.h"
#include "search/SearchRequest.h"

namespace search {

// Byte values in hex, with or without blanks between them ("4D 5A 90", "4d5a90");
// nothing for an odd number of digits or a character that is no hex digit.
[[nodiscard]] std::optional<std::string> ParseHexBytes(std::string_view text);

// The bytes of the request: hex digits, or the text's bytes, ASCII as it stands, any
// other text as its UTF-8 bytes and, where every character has one, its CP437 bytes.
// Nothing when hex digits are malformed.
[[nodiscard]] std::optional<TBytePattern> HexPatternFor(const TSearchRequest& request);

}  // namespace search
