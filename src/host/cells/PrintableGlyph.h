// What a terminal cell shows for a code point, with character widths from utf8proc.
#pragma once

namespace host {

// A code point made safe for one terminal cell: control characters (C0, DEL, C1) become
// their CP437 glyphs or a replacement; characters two columns wide or none (combining
// marks, format characters), unassigned and private-use ones become U+FFFD.
char32_t PrintableGlyph(char32_t ch);

}  // namespace host
