#include "host/cells/Composition.h"

#include <utf8proc.h>

#include "host/cells/CellRow.h"

namespace host {

namespace {

// The text normalized to NFC; false where utf8proc refuses it.
bool Nfc(utf8proc_int32_t (&buffer)[4], utf8proc_ssize_t length, utf8proc_ssize_t& composed) {
  composed = utf8proc_normalize_utf32(buffer, length, static_cast<utf8proc_option_t>(UTF8PROC_COMPOSE | UTF8PROC_STABLE));
  return composed > 0;
}

// A character that normalization keeps as it is: composing never starts from a singleton.
bool StaysItself(char32_t ch) {
  utf8proc_int32_t buffer[4] = {static_cast<utf8proc_int32_t>(ch)};
  utf8proc_ssize_t n = 0;
  return Nfc(buffer, 1, n) && n == 1 && buffer[0] == static_cast<utf8proc_int32_t>(ch);
}

}  // namespace

char32_t ComposedPair(char32_t base, char32_t mark) {
  if (base < 0x41 || !IsCombiningMark(mark) || !StaysItself(base)) return 0;
  utf8proc_int32_t buffer[4] = {static_cast<utf8proc_int32_t>(base), static_cast<utf8proc_int32_t>(mark)};
  utf8proc_ssize_t n = 0;
  return Nfc(buffer, 2, n) && n == 1 ? static_cast<char32_t>(buffer[0]) : 0;
}

std::u32string ComposeMarks(std::u32string_view text) {
  std::u32string composed;
  composed.reserve(text.size());
  for (char32_t ch : text) {
    const char32_t pair = composed.empty() ? 0 : ComposedPair(composed.back(), ch);
    if (pair != 0)
      composed.back() = pair;
    else
      composed.push_back(ch);
  }
  return composed;
}

}  // namespace host
