#include "host/cells/PrintableGlyph.h"

#include <utf8proc.h>

#include "utf8/Cp437.h"

namespace host {
namespace {

// One terminal column, assigned, and no private use: a character every terminal draws
// the same way in one cell. The CP437 glyphs, which frames and shadows are drawn with,
// are looked up without asking utf8proc.
bool IsPlainSingleWidth(char32_t ch) {
  if (utf8::IsCp437Glyph(ch)) return true;
  const auto code = static_cast<utf8proc_int32_t>(ch);
  switch (utf8proc_category(code)) {
    case UTF8PROC_CATEGORY_CN:
    case UTF8PROC_CATEGORY_CO:
    case UTF8PROC_CATEGORY_CS:
      return false;
    default:
      return utf8proc_charwidth(code) == 1;
  }
}

}  // namespace

char32_t PrintableGlyph(char32_t ch) {
  if (ch >= 0x20 && ch < 0x7F) return ch;
  if (ch < 0x20) return ch == 0 ? U' ' : utf8::Cp437Glyph(static_cast<unsigned char>(ch));
  if (ch == 0x7F) return utf8::Cp437Glyph(0x7F);
  if (ch >= 0x80 && ch < 0xA0) return U'\uFFFD';
  if (ch > 0x10FFFF || !IsPlainSingleWidth(ch)) return U'\uFFFD';
  return ch;
}

}  // namespace host
