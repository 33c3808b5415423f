/*
 * Turns characters into the bytes a terminal can show, and single input bytes back into
 * characters. ForCodeset builds the tables once: for UTF-8 it leaves them empty, otherwise it
 * fills high_ through iconv and alternate_ from the terminfo pairs. Outside UTF-8, encode tries
 * ASCII, the codeset's own high bytes, the alternate set, an ASCII look-alike and `?`, in that
 * order, for a one-cell character. decode reads the same high_ table the other way.
 */
#include "host/terminal/TerminalCharset.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cctype>

#include "utf8/Codec.h"

namespace host {
namespace {

// A character drawn with the terminal's alternate character set (its VT100 letter in
// terminfo's acsc) or, where the terminal has none, with the nearest ASCII character.
struct Drawing {
  char32_t ch;
  // An index into alternate_, not the byte sent, so it must stay below 80h, the size of that
  // table.
  char letter;  // 0: no alternate form
  char ascii;
};

// Sorted by character. Double lines become single ones; shades and half blocks, which
// the alternate set lacks, become the checkerboard or a blank.
constexpr Drawing kDrawing[] = {
    {U'•', '~', 'o'}, {U'←', ',', '<'}, {U'↑', '-', '^'}, {U'→', '+', '>'}, {U'↓', '.', 'v'},
    {U'↔', 0, '-'}, {U'↕', 0, '|'}, {U'≡', 0, '='}, {U'≤', 'y', '<'}, {U'≥', 'z', '>'},
    {U'─', 'q', '-'}, {U'│', 'x', '|'}, {U'┌', 'l', '+'}, {U'┐', 'k', '+'}, {U'└', 'm', '+'},
    {U'┘', 'j', '+'}, {U'├', 't', '+'}, {U'┤', 'u', '+'}, {U'┬', 'w', '+'}, {U'┴', 'v', '+'},
    {U'┼', 'n', '+'}, {U'═', 'q', '='}, {U'║', 'x', '|'}, {U'╒', 'l', '+'}, {U'╓', 'l', '+'},
    {U'╔', 'l', '+'}, {U'╕', 'k', '+'}, {U'╖', 'k', '+'}, {U'╗', 'k', '+'}, {U'╘', 'm', '+'},
    {U'╙', 'm', '+'}, {U'╚', 'm', '+'}, {U'╛', 'j', '+'}, {U'╜', 'j', '+'}, {U'╝', 'j', '+'},
    {U'╞', 't', '+'}, {U'╟', 't', '+'}, {U'╠', 't', '+'}, {U'╡', 'u', '+'}, {U'╢', 'u', '+'},
    {U'╣', 'u', '+'}, {U'╤', 'w', '+'}, {U'╥', 'w', '+'}, {U'╦', 'w', '+'}, {U'╧', 'v', '+'},
    {U'╨', 'v', '+'}, {U'╩', 'v', '+'}, {U'╪', 'n', '+'}, {U'╫', 'n', '+'}, {U'╬', 'n', '+'},
    {U'▀', 0, ' '}, {U'▄', 0, ' '}, {U'█', '0', '#'}, {U'▌', 0, ' '}, {U'▐', 0, ' '},
    {U'░', 'a', ' '}, {U'▒', 'a', ' '}, {U'▓', 'a', '#'}, {U'■', '0', '#'}, {U'▲', '-', '^'},
    {U'►', '+', '>'}, {U'▼', '.', 'v'}, {U'◄', ',', '<'},
};

// Strictly ascending, so a duplicate character fails the check as well as a misplaced one; the
// binary search in DrawingOf depends on it.
constexpr bool SortedByCharacter() {
  for (std::size_t i = 1; i < std::size(kDrawing); ++i)
    if (kDrawing[i - 1].ch >= kDrawing[i].ch) return false;
  return true;
}
static_assert(SortedByCharacter());

const Drawing* DrawingOf(char32_t ch) {
  const auto it = std::lower_bound(std::begin(kDrawing), std::end(kDrawing), ch,
                                   [](const Drawing& d, char32_t c) { return d.ch < c; });
  // The search gives the first entry not below ch, which may be another character: U+2013 stops at
  // U+2022, so equality is tested too.
  return it != std::end(kDrawing) && it->ch == ch ? it : nullptr;
}

bool IsUtf8Name(std::string_view codeset) {
  std::string name;
  for (char c : codeset)
    if (c != '-' && c != '_') name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name == "UTF8";
}

// The character of one byte in `codeset`; 0 where the byte is no character of its own
// (part of a longer sequence, unassigned, a control code).
char32_t DecodeByte(iconv_t cd, unsigned char byte) {
  char in[1] = {static_cast<char>(byte)};
  char out[8];
  char* inPtr = in;
  char* outPtr = out;
  std::size_t inLeft = 1, outLeft = sizeof out;
  // One descriptor serves all the bytes ForCodeset tries, so its shift state is reset first: an
  // earlier byte must not affect this one.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0) return 0;
  const std::string_view utf8(out, sizeof out - outLeft);
  std::size_t pos = 0;
  // C2h is the lowest lead byte of a multi-byte UTF-8 sequence, so a byte that maps to ASCII is
  // dropped here.
  if (utf8.empty() || static_cast<unsigned char>(utf8[0]) < 0xC2) return 0;
  const char32_t ch = utf8::Decode(utf8, pos);
  // Exactly one character must come out, and U+0080 to U+009F, the C1 controls, count as none.
  return pos == utf8.size() && ch >= 0xA0 ? ch : 0;
}

TerminalCharset::Glyph Single(char byte, bool alternate = false) {
  TerminalCharset::Glyph glyph;
  glyph.bytes[0] = byte;
  glyph.size = 1;
  glyph.alternate = alternate;
  return glyph;
}

TerminalCharset::Glyph Utf8Glyph(char32_t ch) {
  TerminalCharset::Glyph glyph;
  char bytes[4];
  glyph.size = static_cast<std::uint8_t>(utf8::EncodeInto(ch, bytes));
  std::copy(bytes, bytes + glyph.size, glyph.bytes.begin());
  return glyph;
}

}  // namespace

TerminalCharset TerminalCharset::ForCodeset(std::string_view codeset, const AlternateSet& alternate) {
  TerminalCharset charset;
  if (IsUtf8Name(codeset)) return charset;
  charset.utf8_ = false;
  bool eightBit = false;
  const std::string name(codeset);
  // A codeset iconv does not know leaves high_ all zero; ASCII and the alternate set still work.
  if (const iconv_t cd = iconv_open("UTF-8", name.c_str()); cd != reinterpret_cast<iconv_t>(-1)) {
    for (unsigned byte = 0xA0; byte <= 0xFF; ++byte) {
      charset.high_[byte - 0xA0] = DecodeByte(cd, static_cast<unsigned char>(byte));
      eightBit = eightBit || charset.high_[byte - 0xA0] != 0;
    }
    iconv_close(cd);
  }
  // Both switches are needed: without the one back, later text would appear as line drawing.
  // alternate_ then stays zero and encode uses the ASCII look-alikes.
  if (alternate.enter.empty() || alternate.leave.empty()) return charset;
  charset.enterAlternate_ = alternate.enter;
  charset.leaveAlternate_ = alternate.leave;
  // The alternate set's bytes are sent as they stand: only printable ones of the codeset.
  const std::string_view pairs = alternate.pairs;
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
    const auto letter = static_cast<unsigned char>(pairs[i]), byte = static_cast<unsigned char>(pairs[i + 1]);
    // Bytes from A0h up pass only if the codeset has some character there; 80h-9Fh never pass. A
    // refused byte leaves the letter's entry as it was.
    const bool printable = (byte >= 0x20 && byte < 0x7F) || (eightBit && byte >= 0xA0);
    if (letter < 0x80 && printable) charset.alternate_[letter] = byte;
  }
  return charset;
}

std::string TerminalCharset::LocaleCodeset() {
  // A locale the system does not have is the C locale, as setlocale makes it.
  const locale_t user = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
  const locale_t used = user ? user : newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(nullptr));
  if (!used) return "ANSI_X3.4-1968";
  // Copied into a string before freelocale, which may invalidate the text nl_langinfo_l returned.
  std::string codeset = nl_langinfo_l(CODESET, used);
  freelocale(used);
  return codeset;
}

TerminalCharset::Glyph TerminalCharset::encode(char32_t ch, int width) const {
  if (utf8_) return Utf8Glyph(ch);
  // Two question marks fill both cells, so the columns after the character stay aligned.
  if (width == 2) {
    Glyph glyph = Single('?');
    glyph.bytes[1] = '?';
    glyph.size = 2;
    return glyph;
  }
  if (ch >= 0x20 && ch < 0x7F) return Single(static_cast<char>(ch));
  if (ch >= 0xA0) {
    // In ISO-8859-15 the euro sign is found at index 4 and sent as A4h. The test above keeps 0,
    // the mark of an empty entry, from matching.
    const auto it = std::find(high_.begin(), high_.end(), ch);
    if (it != high_.end()) return Single(static_cast<char>(0xA0 + (it - high_.begin())));
  }
  if (const Drawing* drawing = DrawingOf(ch)) {
    // For U+2500 the letter is 'q': its byte is sent if the terminal named one, otherwise '-'.
    if (drawing->letter && alternate_[static_cast<unsigned char>(drawing->letter)])
      return Single(static_cast<char>(alternate_[static_cast<unsigned char>(drawing->letter)]), true);
    return Single(drawing->ascii);
  }
  return Single('?');
}

char32_t TerminalCharset::decode(unsigned char byte) const {
  return !utf8_ && byte >= 0xA0 ? high_[byte - 0xA0] : 0;
}

}  // namespace host
