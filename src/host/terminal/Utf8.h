// UTF-8 encoding and a forgiving decoder: bytes that are not valid UTF-8 come back as
// their CP437 glyphs, so every byte string can be shown.
#pragma once

#include <string>
#include <string_view>

namespace host {

void AppendUtf8(std::string& out, char32_t ch);

// Decodes one character at text[pos] and advances pos past it. An invalid or truncated
// sequence yields the CP437 glyph of its first byte and advances by one.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos);

std::u32string DecodeUtf8(std::string_view text);

// The CP437 glyph of a byte, all 256 entries, including 00h-1Fh and 7Fh.
char32_t Cp437Glyph(unsigned char byte);

// The byte 80h-FFh whose CP437 glyph is ch (U+00E4 gives 84h); 0 for none.
unsigned char Cp437HighByte(char32_t ch);

// A code point made safe for one terminal cell: control characters (C0, DEL, C1) become
// their CP437 glyphs or a replacement; characters two columns wide or none (combining
// marks, format characters), unassigned and private-use ones become U+FFFD.
char32_t PrintableGlyph(char32_t ch);

}  // namespace host
