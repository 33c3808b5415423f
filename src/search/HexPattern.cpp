/*
 * Turns a search request into the byte strings to look for. A hex request yields at most one form,
 * parsed from its digits; a text request yields its UTF-8 bytes first and its CP437 bytes second.
 * Malformed digits give no pattern at all, while empty input gives a pattern without forms, so a
 * caller can tell the two apart.
 */
#include "search/HexPattern.h"

#include <algorithm>
#include <cctype>

#include "host/terminal/Utf8.h"

namespace search {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The text in CP437 bytes, when every character has one.
std::optional<std::string> Cp437Bytes(std::string_view text) {
  std::string bytes;
  for (const char32_t ch : host::DecodeUtf8(text)) {
    if (ch < 0x80) {
      bytes += static_cast<char>(ch);
    } else if (const unsigned char byte = host::Cp437HighByte(ch); byte != 0) {
      bytes += static_cast<char>(byte);
    } else {
      return std::nullopt;
    }
  }
  return bytes;
}

}  // namespace

std::optional<std::string> ParseHexBytes(std::string_view text) {
  std::string digits;
  for (const char c : text) {
    // Blanks vanish before the digits are paired, so "4 D5 A" reads as 4D 5A just as "4D 5A" does.
    if (c == ' ') continue;
    if (HexDigit(c) < 0) return std::nullopt;
    digits += c;
  }
  if (digits.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  for (std::size_t i = 0; i < digits.size(); i += 2)
    bytes += static_cast<char>(HexDigit(digits[i]) * 16 + HexDigit(digits[i + 1]));
  return bytes;
}

std::optional<TBytePattern> HexPatternFor(const TSearchRequest& request) {
  TBytePattern pattern;
  if (request.hexBytes) {
    const std::optional<std::string> bytes = ParseHexBytes(request.text);
    if (!bytes) return std::nullopt;
    if (!bytes->empty()) pattern.forms.push_back(*bytes);
    return pattern;
  }
  pattern.ignoreAsciiCase = !request.caseSensitive;
  if (request.text.empty()) return pattern;
  pattern.forms.push_back(request.text);
  // Pure ASCII text has the same bytes in both encodings and stays a single form; "ä" gives C3 A4
  // and then 84.
  if (const auto cp437 = Cp437Bytes(request.text); cp437 && *cp437 != request.text) pattern.forms.push_back(*cp437);
  return pattern;
}

}  // namespace search
