// Code page 437 as Unicode: the glyph of each of the 256 bytes, including the pictures
// of 00h-1Fh and 7Fh (00h shows as a blank).
#pragma once

namespace utf8 {

[[nodiscard]] char32_t Cp437Glyph(unsigned char byte);

// The byte 80h-FFh whose glyph is ch (U+00E4 gives 84h); 0 for none.
unsigned char Cp437HighByte(char32_t ch);

// Whether ch is the glyph of some byte.
[[nodiscard]] bool IsCp437Glyph(char32_t ch);

}  // namespace utf8
