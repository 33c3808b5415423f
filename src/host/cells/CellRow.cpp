/*
 * Keeps rows of cells consistent while characters of width 0, 1 and 2 are written into them.
 * CellWidth decides the width on which both the text measuring and PutChar rest. PutChar and
 * CopyCells call SplitWide at the edges of what they overwrite, so that no half of a wide
 * character stays behind without its partner.
 */
#include "host/cells/CellRow.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstdlib>

#include "host/cells/CellMarks.h"
#include "host/cells/Composition.h"
#include "host/cells/PrintableGlyph.h"

namespace host {
namespace {

// Attribute and underline stay; dropping kWide and kWideRest ends the tie to the other half.
void Blank(Cell& cell) {
  cell.ch = U' ';
  cell.mark = 0;
  cell.style &= kUnderline;
}

bool IsVariationSelector(char32_t ch) { return (ch >= 0xFE00 && ch <= 0xFE0F) || (ch >= 0xE0100 && ch <= 0xE01EF); }

// A mark directly after its base composes with it where Unicode has one character for
// the pair; any other joins the cell's marks.
void JoinMark(Cell& base, char32_t mark) {
  if (!IsCombiningMark(mark)) return;
  // Only a narrow base without stored marks may compose; once a mark is stored, composing a later
  // one would change their order.
  const char32_t composed = (base.style & kWide) || base.mark != 0 ? 0 : ComposedPair(base.ch, mark);
  if (composed && CellWidth(composed) == 1)
    base.ch = PrintableGlyph(composed);
  else
    AddMark(base, mark);
}

}  // namespace

int CellWidth(char32_t ch) {
  // The early answer also covers U+00AD, a format character that would get width 0 below.
  if (ch < 0x300 || ch > 0x10FFFF) return 1;
  const auto code = static_cast<utf8proc_int32_t>(ch);
  switch (utf8proc_category(code)) {
    case UTF8PROC_CATEGORY_CN:
    case UTF8PROC_CATEGORY_CO:
    case UTF8PROC_CATEGORY_CS:
      return 1;
    case UTF8PROC_CATEGORY_MN:
    case UTF8PROC_CATEGORY_ME:
    case UTF8PROC_CATEGORY_CF:
      return 0;
    default:
      return std::clamp(utf8proc_charwidth(code), 0, 2);
  }
}

bool IsCombiningMark(char32_t ch) {
  if (ch < 0x300 || ch > 0x10FFFF) return false;
  const auto category = utf8proc_category(static_cast<utf8proc_int32_t>(ch));
  return (category == UTF8PROC_CATEGORY_MN || category == UTF8PROC_CATEGORY_ME) && !IsVariationSelector(ch);
}

int TextWidth(std::u32string_view text) {
  int width = 0;
  for (char32_t ch : text) width += CellWidth(ch);
  return width;
}

std::u32string_view LeadingCells(std::u32string_view text, int width) {
  std::size_t n = 0;
  // A zero-width character leaves used unchanged, so it stays with its base: for a, U+0308, b and
  // width 1, used runs 1, 1, 2 and the cut falls before b.
  for (int used = 0; n < text.size(); ++n) {
    used += CellWidth(text[n]);
    if (used > width) break;
  }
  return text.substr(0, n);
}

std::u32string_view TrailingCells(std::u32string_view text, int width) {
  std::size_t start = text.size();
  for (int used = 0; start > 0; --start) {
    used += CellWidth(text[start - 1]);
    if (used > width) break;
  }
  // Zero-width characters at the start belong to a character left out.
  while (start < text.size() && CellWidth(text[start]) == 0) ++start;
  return text.substr(start);
}

bool IsWideStart(std::span<const Cell> row, int x) {
  return x >= 0 && x + 1 < static_cast<int>(row.size()) && (row[x].style & kWide) && (row[x + 1].style & kWideRest);
}

bool IsWideRest(std::span<const Cell> row, int x) { return x > 0 && IsWideStart(row, x - 1); }

void SplitWide(std::span<Cell> row, int x) {
  if (!IsWideRest(row, x)) return;
  Blank(row[x - 1]);
  Blank(row[x]);
}

int PutChar(std::span<Cell> row, int x, int start, int end, char32_t ch, std::uint8_t attr, std::uint8_t style) {
  int width = CellWidth(ch);
  if (width == 0 && x > start) {
    // When x - 1 holds the second half of a wide character, the mark belongs to its first half at
    // x - 2.
    JoinMark(row[IsWideRest(row, x - 1) ? x - 2 : x - 1], ch);
    return 0;
  }
  if (width == 0) ch = U'\uFFFD', width = 1;
  if (width == 2 && x + 1 >= end) ch = U' ', width = 1;
  // Both edges are split before writing. A narrow character put at 4 over a wide one in 4 and 5
  // blanks both through the second call, then fills 4.
  SplitWide(row, x);
  SplitWide(row, x + width);
  Cell& cell = row[x];
  cell.ch = width == 2 ? ch : PrintableGlyph(ch);
  cell.mark = 0;
  cell.style = static_cast<std::uint8_t>(style | (width == 2 ? kWide : 0));
  if (attr) cell.attr = attr;
  if (width == 2) row[x + 1] = Cell{U' ', cell.attr, static_cast<std::uint8_t>(style | kWideRest)};
  return width;
}

void CopyCells(std::span<Cell> row, int x, std::span<const Cell> cells) {
  const int n = std::min(static_cast<int>(cells.size()), static_cast<int>(row.size()) - x);
  if (x < 0 || n <= 0) return;
  // Wide characters of the old row are split at the edges first; after the copy, halves whose
  // partner was not copied are blanked.
  SplitWide(row, x);
  SplitWide(row, x + n);
  std::copy_n(cells.begin(), n, row.begin() + x);
  if (row[x].style & kWideRest) Blank(row[x]);
  if (row[x + n - 1].style & kWide) Blank(row[x + n - 1]);
}

}  // namespace host
