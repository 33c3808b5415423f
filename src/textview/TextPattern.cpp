#include "textview/TextPattern.h"

#include <utf8proc.h>

#include <algorithm>
#include <optional>

#include "host/terminal/Utf8.h"

namespace textview {

namespace {

std::optional<std::string> Cp437Form(std::u32string_view cells) {
  std::string bytes;
  for (const char32_t ch : cells) {
    if (ch < 0x80) {
      bytes += static_cast<char>(ch);
      continue;
    }
    const unsigned char high = host::Cp437HighByte(ch);
    if (high == 0) return std::nullopt;
    bytes += static_cast<char>(high);
  }
  return bytes;
}

std::string Utf8Form(std::u32string_view cells) {
  std::string bytes;
  for (const char32_t ch : cells) host::AppendUtf8(bytes, ch);
  return bytes;
}

std::u32string Mapped(std::u32string_view cells, utf8proc_int32_t (*map)(utf8proc_int32_t)) {
  std::u32string out(cells);
  std::transform(out.begin(), out.end(), out.begin(),
                 [map](char32_t ch) { return static_cast<char32_t>(map(static_cast<utf8proc_int32_t>(ch))); });
  return out;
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
  const auto add = [&pattern](std::string form) {
    if (!form.empty() && std::find(pattern.forms.begin(), pattern.forms.end(), form) == pattern.forms.end())
      pattern.forms.push_back(std::move(form));
  };
  for (const std::u32string& variant : variants) {
    if (utf8Text) add(Utf8Form(variant));
    if (auto cp437 = Cp437Form(variant)) add(std::move(*cp437));
  }
  return pattern;
}

}  // namespace textview
