// Boundaries of characters in host strings: a valid UTF-8 sequence is one character,
// any other byte is a character of its own (a raw CP437 byte).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace host::dos {

// The length of the valid UTF-8 sequence at text[pos] (1 for ASCII), 0 when the byte
// there starts none.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t pos);

// The length of the character at text[pos]: its sequence, or 1 for a raw byte.
std::size_t CharacterLength(std::string_view text, std::size_t pos);

// text cut into its characters.
std::vector<std::string_view> SplitCharacters(std::string_view text);

}  // namespace host::dos
