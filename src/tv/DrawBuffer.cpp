#include "tv/DrawBuffer.h"

#include "host/terminal/PrintableGlyph.h"
#include "utf8/Codec.h"
#include "utf8/Cp437.h"
#include "tv/Screen.h"

namespace tv {

TDrawBuffer::TDrawBuffer() : TDrawBuffer(std::max(TScreen::width(), 256)) {}

TDrawBuffer::TDrawBuffer(int width) : cells_(static_cast<size_t>(std::max(width, 0))) {}

void TDrawBuffer::moveChar(int indent, char32_t ch, uchar attr, int count) {
  for (int i = indent; i < indent + count && i < width(); ++i) {
    if (i < 0) continue;
    if (ch) cells_[i].ch = host::PrintableGlyph(ch);
    if (attr) cells_[i].attr = attr;
  }
}

int TDrawBuffer::moveStr(int indent, std::u32string_view text, uchar attr, int maxWidth) {
  int n = 0;
  for (char32_t ch : text) {
    if (maxWidth >= 0 && n >= maxWidth) break;
    const int i = indent + n;
    if (i >= width()) break;
    if (i >= 0) {
      cells_[i].ch = host::PrintableGlyph(ch);
      if (attr) cells_[i].attr = attr;
    }
    ++n;
  }
  return n;
}

int TDrawBuffer::moveStr(int indent, std::string_view utf8, uchar attr, int maxWidth) {
  return moveStr(indent, utf8::Decode(utf8), attr, maxWidth);
}

void TDrawBuffer::moveBytes(int indent, std::string_view bytes, uchar attr, int count) {
  for (int k = 0; k < count && k < static_cast<int>(bytes.size()); ++k) {
    const int i = indent + k;
    if (i >= width()) break;
    if (i < 0) continue;
    cells_[i].ch = utf8::Cp437Glyph(static_cast<unsigned char>(bytes[k]));
    if (attr) cells_[i].attr = attr;
  }
}

int TDrawBuffer::moveCStr(int indent, std::u32string_view text, ushort attrs) {
  bool hot = false;
  int n = 0;
  for (char32_t ch : text) {
    if (ch == U'~') {
      hot = !hot;
      continue;
    }
    const int i = indent + n;
    if (i >= width()) break;
    if (i >= 0) {
      cells_[i].ch = host::PrintableGlyph(ch);
      cells_[i].attr = static_cast<uchar>(hot ? attrs >> 8 : attrs & 0xFF);
    }
    ++n;
  }
  return n;
}

int TDrawBuffer::moveCStr(int indent, std::string_view utf8, ushort attrs) {
  return moveCStr(indent, utf8::Decode(utf8), attrs);
}

void TDrawBuffer::putAttribute(int indent, uchar attr) {
  if (indent >= 0 && indent < width()) cells_[indent].attr = attr;
}

void TDrawBuffer::putChar(int indent, char32_t ch) {
  if (indent >= 0 && indent < width()) cells_[indent].ch = host::PrintableGlyph(ch);
}

int CStrLen(std::u32string_view text) {
  int n = 0;
  for (char32_t ch : text)
    if (ch != U'~') ++n;
  return n;
}

int CStrLen(std::string_view utf8) { return CStrLen(utf8::Decode(utf8)); }

}  // namespace tv
