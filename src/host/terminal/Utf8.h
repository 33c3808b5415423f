// The former names of the UTF-8 helpers, for the text view until it calls utf8/ and
// host/terminal/PrintableGlyph.h itself. Nothing else includes this.
#pragma once

#include "host/terminal/PrintableGlyph.h"
#include "utf8/Codec.h"
#include "utf8/Cp437.h"

namespace host {

using utf8::Cp437Glyph;
using utf8::Cp437HighByte;
inline char32_t DecodeUtf8(std::string_view text, std::size_t& pos) { return utf8::Decode(text, pos); }
inline std::u32string DecodeUtf8(std::string_view text) { return utf8::Decode(text); }

}  // namespace host
