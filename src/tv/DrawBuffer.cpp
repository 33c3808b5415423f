/*
 * Fills one row of cells with characters, text or raw bytes and clips at both ends, so a caller
 * may pass a negative indent or a text that is too long. Both moveStr and moveCStr, from UTF-8 or
 * code points, end in put, which does the clipping and the hot-key marks. Characters are placed by
 * the host's cell helpers, which deal with wide ones.
 */
#include "tv/DrawBuffer.h"

#include <algorithm>

#include "host/cells/CellRow.h"
#include "host/cells/PrintableGlyph.h"
#include "tv/Screen.h"
#include "utf8/Codec.h"
#include "utf8/Cp437.h"

namespace tv {

TDrawBuffer::TDrawBuffer() : TDrawBuffer(std::max(TScreen::width(), 256)) {}

TDrawBuffer::TDrawBuffer(int width) : cells_(static_cast<size_t>(std::max(width, 0))) {}

// A zero `ch` keeps the characters and recolours them; with `attr` zero as well nothing changes.
void TDrawBuffer::moveChar(int indent, char32_t ch, uchar attr, int count) {
  const int from = std::max(indent, 0), to = std::min(indent + count, width());
  if (from < to && ch && attr && host::CellWidth(ch) == 1) {
    // One narrow character in one colour: written once and copied (a desktop's pattern).
    host::SplitWide(cells_, to);
    host::PutChar(cells_, from, from, to, ch, attr);
    // from < to holds here, so the range is valid; it is empty when a single cell is filled.
    std::fill(cells_.begin() + from + 1, cells_.begin() + to, cells_[static_cast<std::size_t>(from)]);
    return;
  }
  for (int i = from; i < to; ++i) {
    if (ch)
      host::PutChar(cells_, i, i, to, ch, attr);
    else if (attr)
      cells_[i].attr = attr;
  }
}

int TDrawBuffer::moveStr(int indent, std::u32string_view text, uchar attr, int maxWidth) {
  return put(indent, text, attr, attr, false, maxWidth);
}

int TDrawBuffer::moveStr(int indent, std::string_view utf8, uchar attr, int maxWidth) {
  return moveStr(indent, utf8::Decode(utf8), attr, maxWidth);
}

void TDrawBuffer::moveCells(int indent, std::span<const host::Cell> cells) { host::CopyCells(cells_, indent, cells); }

void TDrawBuffer::moveBytes(int indent, std::string_view bytes, uchar attr, int count) {
  // One byte fills one cell, so the shortest of count, bytes and room decides. With indent -2 the
  // loop starts at cell 0 with bytes[2].
  const int to = std::min({indent + count, indent + static_cast<int>(bytes.size()), width()});
  for (int i = std::max(indent, 0); i < to; ++i)
    host::PutChar(cells_, i, i, to, utf8::Cp437Glyph(static_cast<unsigned char>(bytes[i - indent])), attr);
}

int TDrawBuffer::moveCStr(int indent, std::u32string_view text, ushort attrs) {
  return put(indent, text, static_cast<uchar>(attrs & 0xFF), static_cast<uchar>(attrs >> 8), true, -1);
}

int TDrawBuffer::moveCStr(int indent, std::string_view utf8, ushort attrs) {
  return moveCStr(indent, utf8::Decode(utf8), attrs);
}

// Text from `indent` on, at most maxWidth cells of it (-1: no limit); with hotKeys "~"
// toggles between the two attributes. Cells before the buffer's start are skipped; a
// wide character cut there leaves a blank.
int TDrawBuffer::put(int indent, std::u32string_view text, uchar normal, uchar hot, bool hotKeys, int maxWidth) {
  // The limit counts from `indent`, even left of the buffer: indent -3 with maxWidth 5 ends before
  // cell 2.
  const int end = std::min(width(), maxWidth >= 0 ? indent + maxWidth : width());
  const int start = std::max(indent, 0);
  bool highlighted = false;
  int x = indent;
  for (char32_t ch : text) {
    if (hotKeys && ch == U'~') {
      highlighted = !highlighted;
      continue;
    }
    if (x >= end) break;
    const uchar attr = highlighted ? hot : normal;
    if (x < 0) {
      x += host::CellWidth(ch);
      // A wide character at x = -1 moves x to 1: its right half would fall on cell 0, which gets
      // the blank.
      if (x > 0 && start < end) host::PutChar(cells_, 0, 0, end, U' ', attr);
      continue;
    }
    x += host::PutChar(cells_, x, start, end, ch, attr);
  }
  // Cells skipped before the buffer's start count as well: five narrow characters from indent -2
  // give 5, with three of them visible.
  return x - indent;
}

void TDrawBuffer::putAttribute(int indent, uchar attr) {
  if (indent >= 0 && indent < width()) cells_[indent].attr = attr;
}

void TDrawBuffer::putChar(int indent, char32_t ch) {
  if (indent >= 0 && indent < width()) host::PutChar(cells_, indent, indent, width(), ch, 0);
}

void TDrawBuffer::putStyle(int indent, uchar style) {
  // Only the underline bit is cleared first, so the other style bits of the cell survive.
  if (indent >= 0 && indent < width()) cells_[indent].style = static_cast<uchar>((cells_[indent].style & ~host::kUnderline) | style);
}

int CStrLen(std::u32string_view text) {
  int n = 0;
  // "~D~ateien" gives 7: the tildes take no cell.
  for (char32_t ch : text)
    if (ch != U'~') n += host::CellWidth(ch);
  return n;
}

int CStrLen(std::string_view utf8) { return CStrLen(utf8::Decode(utf8)); }

}  // namespace tv
