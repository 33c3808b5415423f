// Code points to UTF-8 and back. The decoder forgives: a byte that starts no valid
// sequence comes back as its CP437 glyph, so every byte string can be shown.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace utf8 {

// Writes ch (at most U+10FFFF) as UTF-8 into bytes; answers how many it took (1 to 4).
std::size_t EncodeInto(char32_t ch, char (&bytes)[4]);
// Appends ch (at most U+10FFFF) as UTF-8.
void Append(std::string& out, char32_t ch);

[[nodiscard]] std::string Encode(std::u32string_view text);

// Decodes the character at text[pos] and advances pos past it: a valid sequence, or the
// CP437 glyph of one raw byte.
char32_t Decode(std::string_view text, std::size_t& pos);

[[nodiscard]] std::u32string Decode(std::string_view text);

}  // namespace utf8
