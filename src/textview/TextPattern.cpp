/*
 * Turns typed text into the byte strings that a block search runs with. BytePatternFor makes the
 * case variants as UTF-32 first, then encodes each one and drops repeats. An encoding that cannot
 * hold a variant adds nothing, so the pattern may end with fewer forms than variants, or with
 * none.
 */
#include "textview/TextPattern.h"

#include <utf8proc.h>

#include <algorithm>
#include <optional>

#include "utf8/Codec.h"
#include "utf8/Cp437.h"

namespace textview {

namespace {

// One character without a CP437 byte gives up the whole text. ASCII is copied before the lookup,
// so a 0 from it can only mean "no such byte".
std::optional<std::string> Cp437Form(std::u32string_view cells) {
  std::string bytes;
  for (const char32_t ch : cells) {
    if (ch < 0x80) {
      bytes += static_cast<char>(ch);
      continue;
    }
    const unsigned char high = utf8::Cp437HighByte(ch);
    if (high == 0) return std::nullopt;
    bytes += static_cast<char>(high);
  }
  return bytes;
}

// Maps one code point to one, so the length stays as it was.
std::u32string Mapped(std::u32string_view cells, utf8proc_int32_t (*map)(utf8proc_int32_t)) {
  std::u32string out(cells);
  std::transform(out.begin(), out.end(), out.begin(),
                 [map](char32_t ch) { return static_cast<char32_t>(map(static_cast<utf8proc_int32_t>(ch))); });
  return out;
}

// Whether two forms find the same places: equal bytes, ASCII letters compared without
// case where the search ignores it.
bool SameForm(std::string_view a, std::string_view b, bool ignoreAsciiCase) {
  if (!ignoreAsciiCase) return a == b;
  return std::ranges::equal(a, b, [](char x, char y) {
    return search::FoldAscii(static_cast<unsigned char>(x)) == search::FoldAscii(static_cast<unsigned char>(y));
  });
}

}  // namespace

search::TBytePattern BytePatternFor(std::u32string_view cells, bool caseSensitive, bool utf8Text) {
  std::vector<std::u32string> variants{std::u32string(cells)};
  if (!caseSensitive) {
    variants.push_back(Mapped(cells, utf8proc_tolower));
    variants.push_back(Mapped(cells, utf8proc_toupper));
  }
  search::TBytePattern pattern;
  pattern.ignoreAsciiCase = !caseSensitive;
  // Every form is one more pass over each block: forms that find the same places go once.
  const auto add = [&pattern](std::string form) {
    const auto same = [&](const std::string& kept) { return SameForm(kept, form, pattern.ignoreAsciiCase); };
    // "abc" without case leaves one form, as its variants fold alike; "Ä" in UTF-8 text leaves
    // four: C3 84, 8E, C3 A4 and 84.
    if (!form.empty() && std::ranges::none_of(pattern.forms, same)) pattern.forms.push_back(std::move(form));
  };
  for (const std::u32string& variant : variants) {
    if (utf8Text) add(utf8::Encode(variant));
    if (auto cp437 = Cp437Form(variant)) add(std::move(*cp437));
  }
  return pattern;
}

}  // namespace textview
