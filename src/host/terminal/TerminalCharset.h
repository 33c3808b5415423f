// What the terminal's character set can show, and in which bytes: UTF-8, or a codeset of
// single bytes (ASCII, ISO-8859-1, ISO-8859-15, ...) whose terminal is sent only the
// characters it has, line drawing through its alternate character set or in ASCII, and
// `?` for the rest. No byte 80h-9Fh is ever sent to such a terminal: an 8-bit terminal
// reads those bytes as control codes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace host {

class TerminalCharset {
 public:
  // The bytes of one cell's glyph.
  struct Glyph {
    std::array<char, 4> bytes{};
    std::uint8_t size = 0;
    bool alternate = false;  // to be sent in the alternate character set
    std::string_view view() const { return {bytes.data(), size}; }
  };

  // The terminal's alternate character set as terminfo gives it: acsc, the pairs of a
  // VT100 line-drawing letter and the byte that draws it, and smacs/rmacs, the strings
  // that switch to it and back. Empty: none.
  struct AlternateSet {
    std::string pairs, enter, leave;
  };

  TerminalCharset() = default;  // UTF-8

  // The codeset `codeset` as nl_langinfo(CODESET) names it.
  static TerminalCharset ForCodeset(std::string_view codeset, const AlternateSet& alternate = {});
  // The codeset of the user's locale (LC_CTYPE from the environment); the global locale
  // of the program is left as it is.
  static std::string LocaleCodeset();

  bool utf8() const { return utf8_; }
  // The glyph of a character that takes `width` cells (1 or 2).
  Glyph encode(char32_t ch, int width) const;
  // The character a byte 80h-FFh from the terminal stands for; 0 for none. UTF-8
  // terminals send UTF-8, so there it is always 0.
  char32_t decode(unsigned char byte) const;
  // The strings that switch to the alternate character set and back.
  const std::string& enterAlternate() const { return enterAlternate_; }
  const std::string& leaveAlternate() const { return leaveAlternate_; }

 private:
  bool utf8_ = true;
  std::array<char32_t, 96> high_{};  // the characters of bytes A0h-FFh, 0 for none
  std::array<unsigned char, 128> alternate_{};  // line-drawing letter ('q', 'x', ...) -> byte to send, 0 none
  std::string enterAlternate_, leaveAlternate_;
};

}  // namespace host
