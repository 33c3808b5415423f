/*
 * Turns the bytes of a line into screen cells and measures how many cells they take. Shaping
 * decodes the bytes and passes the characters through a Shaper, which expands tabs and merges
 * overstrikes in the Linux form. Measuring avoids that work where counting bytes or characters
 * gives the same width, and shapes only what counting cannot settle. A long line is measured piece
 * by piece, each piece starting at the width summed so far so that its tabs stop where they would
 * in the whole line.
 */
#include "textview/LineShaping.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "host/cells/CellRow.h"
#include "textview/LineForm.h"
#include "textview/LineScanner.h"
#include "textview/TextCells.h"
#include "utf8/Cp437.h"
#include "utf8/Sequence.h"
#include "utf8/TextCheck.h"

namespace textview {
namespace {

// Good for one line: shape moves line_ out at the end, so each call below makes a new Shaper.
class Shaper {
 public:
  // `column`: where the line shaped starts, for its tab stops.
  Shaper(bool utf8, TLineColors colors, std::uint64_t column = 0)
      : tab_(utf8 ? U'\t' : utf8::Cp437Glyph(0x09)),
        backspace_(utf8 ? U'\b' : utf8::Cp437Glyph(0x08)),
        colors_(colors),
        column_(column) {}

  TShapedLine shape(std::u32string_view chars, bool linuxForm) {
    line_.columns.reserve(chars.size() + 1);
    for (std::size_t i = 0; i < chars.size();) {
      if (!linuxForm) {
        mapTo(1);
        put(chars[i++], colors_.normal, 0);
      } else if (chars[i] == tab_) {
        mapTo(1);
        ++i;
        // The stop is always past the current column: from column 5 it is 8, and from column 8 it
        // is 16, so a tab fills at least one cell.
        const std::uint64_t stop = ((column_ + line_.cells.size()) / kTabStop + 1) * kTabStop;
        while (column_ + line_.cells.size() < stop) put(U' ', colors_.normal, 0);
      } else {
        i += overstrike(chars.substr(i));
      }
    }
    line_.columns.push_back(line_.cells.size());
    return std::move(line_);
  }

 private:
  // A character with the backspaces and characters struck over it: bold where it is
  // struck again, underlined where it is struck over an underscore. The characters taken.
  std::size_t overstrike(std::u32string_view chars) {
    // Traced for an underscore, backspace, A, backspace, A: the first pair underlines and makes ch
    // the A, the second finds A again and sets bold. One cell results and 5 characters are taken.
    char32_t ch = chars[0];
    bool bold = false, underline = false;
    std::size_t end = 1;
    for (; end + 1 < chars.size() && chars[end] == backspace_; end += 2) {
      const char32_t over = chars[end + 1];
      if (over == backspace_ || over == tab_) break;
      if (over == ch) {
        bold = true;
      } else if (ch == U'_' && !underline) {
        underline = true;
        ch = over;
      } else {
        // Another character over this one is no overstrike: the backspace is left for the next
        // call, which shows it as a character.
        break;
      }
    }
    // Before put, while the row's size is still the column where the cell goes; all characters of
    // the overstrike share it.
    mapTo(end);
    put(ch, bold ? colors_.bold : colors_.normal, underline ? host::kUnderline : 0);
    return end;
  }

  // The next `count` stored characters are shown at the current column.
  void mapTo(std::size_t count) { line_.columns.insert(line_.columns.end(), count, line_.cells.size()); }

  // Makes room for two cells, then cuts the row back to the number PutChar reports as taken.
  void put(char32_t ch, std::uint8_t attr, std::uint8_t style) {
    std::vector<host::Cell>& cells = line_.cells;
    const int x = static_cast<int>(cells.size());
    cells.resize(cells.size() + 2);
    const int taken = host::PutChar(cells, x, 0, x + 2, ch, attr, style);
    cells.resize(static_cast<std::size_t>(x + taken));
  }

  // What shape and overstrike compare with: for CP437 the glyphs of bytes 09h and 08h, since they
  // see decoded characters, not bytes.
  const char32_t tab_, backspace_;
  const TLineColors colors_;
  // Moves the tab stops only; the columns noted in line_ count from the start of the piece.
  const std::uint64_t column_;
  TShapedLine line_;
};

// Valid UTF-8 whose characters each take one cell: ASCII and the two-byte characters up
// to U+02FF (lead bytes below CCh), among which no combining mark, no wide character and
// nothing that composes.
bool OneCellUtf8(std::string_view text) {
  // Continuation bytes (80h to BFh) stay below the limit too, so one maximum over all bytes
  // decides.
  unsigned char highest = 0;
  for (const char c : text) highest = std::max(highest, static_cast<unsigned char>(c));
  return highest < 0xCC;
}

// The width of a piece whose characters each take one cell, but for its tabs.
std::size_t OneCellWidth(std::string_view piece, bool utf8, bool linuxForm, std::uint64_t column) {
  const auto cells = [utf8](std::string_view part) { return utf8 ? utf8::CountValidCharacters(part) : part.size(); };
  if (!linuxForm) return cells(piece);
  // Tabs alone: each to its stop.
  std::uint64_t at = column;
  // From column 6, "ab", a tab and "c" reach 8, then 16, then 17: the width is 17 - 6 = 11.
  for (std::size_t from = 0;;) {
    const std::size_t tab = piece.find('\t', from);
    if (tab == std::string_view::npos) return static_cast<std::size_t>(at + cells(piece.substr(from)) - column);
    at = ((at + cells(piece.substr(from, tab - from))) / kTabStop + 1) * kTabStop;
    from = tab + 1;
  }
}

}  // namespace

bool IsPlainText(std::string_view text) {
  std::size_t at = 0;
#if defined(__SSE2__)
  const __m128i beforeSpace = _mm_set1_epi8(0x1F), del = _mm_set1_epi8(0x7F);
  const __m128i cr = _mm_set1_epi8(kCarriageReturn), lf = _mm_set1_epi8(kLineFeed);
  for (; at + 16 <= text.size(); at += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
    // Signed: bytes from 80h on are below the space.
    const __m128i printable = _mm_and_si128(_mm_cmpgt_epi8(v, beforeSpace), _mm_cmplt_epi8(v, del));
    const __m128i plain = _mm_or_si128(printable, _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
    if (_mm_movemask_epi8(plain) != 0xFFFF) return false;
  }
#endif
  // The tail of fewer than 16 bytes, or the whole text without SSE2. Bytes from 80h on fail
  // whether char is signed or not.
  return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(), [](char c) {
    return (c >= 0x20 && c < 0x7F) || c == kCarriageReturn || c == kLineFeed;
  });
}

bool IsPrintableAscii(std::string_view bytes) {
  return std::ranges::all_of(bytes, [](char c) { return c >= 0x20 && c < 0x7F; });
}

bool HasTabOrBackspace(std::string_view text) {
  return text.find('\t') != std::string_view::npos || text.find('\b') != std::string_view::npos;
}

TShapedLine ShapeLine(std::string_view line, bool utf8, bool linuxForm, TLineColors colors, std::size_t maxCharacters) {
  return Shaper(utf8, colors).shape(TextCharacters(line, utf8, maxCharacters), linuxForm);
}

TShapedLine ShapePiece(std::string_view piece, bool utf8, bool linuxForm, TLineColors colors, std::uint64_t column) {
  return Shaper(utf8, colors, column).shape(TextCharacters(piece, utf8, std::string_view::npos), linuxForm);
}

std::size_t PieceWidth(std::string_view piece, bool utf8, bool linuxForm, std::uint64_t column) {
  return MeasurePiece(piece, utf8, linuxForm, column).width;
}

bool HoldsWide(std::span<const host::Cell> cells) {
  return std::ranges::any_of(cells, [](const host::Cell& cell) { return (cell.style & host::kWide) != 0; });
}

TPieceSize MeasurePiece(std::string_view piece, bool utf8, bool linuxForm, std::uint64_t column) {
  const bool oneCellEach = !utf8 || OneCellUtf8(piece);
  // An overstrike takes fewer cells than characters, so a backspace needs real shaping; tabs are
  // left to OneCellWidth. The colors do not affect the size.
  if (!oneCellEach || (linuxForm && piece.find('\b') != std::string_view::npos)) {
    const TShapedLine shaped = ShapePiece(piece, utf8, linuxForm, {0x07, 0x0F}, column);
    return {shaped.cells.size(), HoldsWide(shaped.cells)};
  }
  return {OneCellWidth(piece, utf8, linuxForm, column), false};
}

// Stricter than OneCellUtf8: a two-byte character also takes one cell, but a cut could fall inside
// it.
bool OneCellEach(std::string_view piece, bool utf8, bool linuxForm) {
  return (!utf8 || utf8::IsAscii(piece)) && !(linuxForm && HasTabOrBackspace(piece));
}

// Searches backward for the longest piece and stops at 1, so a piece of non-empty bytes is never
// empty. In "ab", backspace, "b" the last b follows a backspace, so the end is 1, before the first
// b.
std::size_t PieceEnd(std::string_view bytes, bool utf8) {
  const auto free = [&](std::size_t at) { return bytes[at] != '\b' && bytes[at - 1] != '\b'; };
  for (std::size_t at = bytes.size(); at-- > 1;)
    if (free(at) && (!utf8 || static_cast<unsigned char>(bytes[at]) < 0x80)) return at;
  // Reached when no ASCII byte qualifies; for CP437 the first search has already tried every byte.
  for (std::size_t at = bytes.size(); utf8 && at-- > 1;)
    if (free(at) && !utf8::IsContinuationByte(static_cast<unsigned char>(bytes[at]))) return at;
  return bytes.size();
}

std::string_view FirstPiece(std::string_view bytes, bool utf8) {
  bytes = bytes.substr(0, kShapedPiece);
  // Exactly kShapedPiece bytes may have been cut from a longer line, so they too go through
  // PieceEnd; fewer are the rest of the line.
  return bytes.size() < kShapedPiece ? bytes : bytes.substr(0, PieceEnd(bytes, utf8));
}

std::size_t ShownWidth(std::string_view line, bool utf8, bool linuxForm, std::size_t maxCharacters) {
  // CP437 glyphs and ASCII take one cell each.
  if (!(linuxForm && HasTabOrBackspace(line)) && (!utf8 || utf8::IsAscii(line))) return std::min(line.size(), maxCharacters);
  // A limit on characters applies to the whole line, so such a line is shaped in one go whatever
  // its length.
  if (maxCharacters != std::string_view::npos || line.size() <= kShapedPiece)
    return ShapeLine(line, utf8, linuxForm, {0x07, 0x0F}, maxCharacters).cells.size();
  std::size_t width = 0;
  for (std::size_t at = 0; at < line.size();) {
    const std::string_view piece = FirstPiece(line.substr(at), utf8);
    // The width so far is the column the piece starts at: after 65535 cells, a tab opening the
    // next piece adds one cell, to 65536.
    width += PieceWidth(piece, utf8, linuxForm, width);
    at += piece.size();
  }
  return width;
}

bool StartsLinuxForm(std::string_view text) {
  const std::size_t end = FirstLineEnd(text);
  // The size test comes first because FirstLineEnd answers text.size() when it finds no end. A CR
  // LF pair stops it at the CR, which gives false.
  return end < text.size() && text[end] == kLineFeed;
}

}  // namespace textview
