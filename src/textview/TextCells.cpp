/*
 * Turns the bytes of a line into characters, one per cell. TextCells makes the result of
 * TextCharacters printable one for one, so columns found in either agree.
 */
#include "textview/TextCells.h"

#include <algorithm>

#include "host/cells/Composition.h"
#include "host/cells/PrintableGlyph.h"
#include "utf8/Codec.h"
#include "utf8/Cp437.h"
#include "utf8/TextCheck.h"

namespace textview {

namespace {

std::u32string Cp437Cells(std::string_view line, std::size_t maxCells) {
  // One byte is one cell, so the cut by bytes limits the cells.
  line = line.substr(0, maxCells);
  std::u32string cells(line.size(), U' ');
  std::transform(line.begin(), line.end(), cells.begin(),
                 [](char c) { return utf8::Cp437Glyph(static_cast<unsigned char>(c)); });
  return cells;
}

}  // namespace

std::u32string TextCells(std::string_view line, bool utf8, std::size_t maxCells) {
  std::u32string cells = TextCharacters(line, utf8, maxCells);
  if (utf8) std::transform(cells.begin(), cells.end(), cells.begin(), host::PrintableGlyph);
  return cells;
}

std::u32string TextCharacters(std::string_view line, bool utf8, std::size_t maxCells) {
  if (!utf8) return Cp437Cells(line, maxCells);
  // ASCII holds no combining marks, so composing is skipped for it; maxCells does not limit UTF-8
  // text.
  return utf8::IsAscii(line) ? utf8::Decode(line) : host::ComposeMarks(utf8::Decode(line));
}

}  // namespace textview
