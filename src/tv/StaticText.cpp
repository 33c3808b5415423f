/*
 * Wraps a text to the view's width and draws one line per row, blanking the rows left over. Each
 * draw takes the text from getText and lays it out afresh, so a descendant can override getText
 * alone to change what is shown.
 */
#include "tv/StaticText.h"

#include "host/cells/CellRow.h"
#include "tv/DrawBuffer.h"
#include "utf8/Codec.h"

namespace tv {

TStaticText::TStaticText(const TRect& bounds, std::string aText) : TView(bounds), text(std::move(aText)) {
  growMode |= gfGrowHiX;
}

uchar TStaticText::getColor(ushort) { return colors().staticText; }

std::string TStaticText::getText() { return text; }

std::vector<TextLine> LayoutText(std::u32string_view s, int width) {
  std::vector<TextLine> lines;
  if (width <= 0) return lines;
  const size_t n = s.size();
  size_t i = 0;
  bool centred = false;  // from a 03h at a line's start up to the next line break
  while (i < n) {
    TextLine line;
    if (s[i] == U'\x03') {
      centred = true;
      ++i;
    }
    line.centred = centred;
    // Take up to the next line break, at most `width` cells, wrapping at a blank.
    size_t end = i;
    for (int used = 0; end < n && s[end] != U'\r' && used + host::CellWidth(s[end]) <= width; ++end)
      used += host::CellWidth(s[end]);
    // Taking at least one character makes i advance, so the loop ends.
    if (end == i && end < n && s[end] != U'\r') ++end;  // a wide character wider than the line
    size_t next = end;
    if (end < n && s[end] != U'\r') {
      // The search starts at end itself, so a blank just past a full line counts: "ab cd" in 2
      // columns gives "ab" and "cd". Without a blank the word is cut: "abcdef" in 4 gives "abcd"
      // and "ef".
      size_t p = end;
      while (p > i && s[p] != U' ') --p;
      if (p > i) {
        end = p;
        next = p + 1;
      } else {
        next = end;
      }
    }
    line.text = std::u32string(s.substr(i, end - i));
    lines.push_back(std::move(line));
    i = next;
    if (i < n && s[i] == U'\r') {
      centred = false;
      ++i;
      // A break that ends the text still opens an empty line after it.
      if (i == n) lines.push_back({});
    }
  }
  return lines;
}

void TStaticText::draw() {
  const uchar color = getColor(1);
  const std::vector<TextLine> lines = LayoutText(utf8::Decode(getText()), size.x);
  TDrawBuffer b(size.x);
  for (int y = 0; y < size.y; ++y) {
    b.moveChar(0, U' ', color, size.x);
    if (y < static_cast<int>(lines.size())) {
      const TextLine& line = lines[y];
      const int len = host::TextWidth(line.text);
      const int x = line.centred ? std::max(0, (size.x - len) / 2) : 0;
      b.moveStr(x, line.text, color, size.x - x);
    }
    writeLine(0, y, size.x, 1, b);
  }
}

}  // namespace tv
