// A row of cells that a view fills before writing it. Wide characters take two cells;
// one cut by the buffer's ends becomes a blank. Counts are in cells.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "host/cells/TerminalBackend.h"
#include "tv/Objects.h"

namespace tv {

class TDrawBuffer {
 public:
  TDrawBuffer();
  explicit TDrawBuffer(int width);

  // Fill `count` cells from `indent` with one character.
  void moveChar(int indent, char32_t ch, uchar attr, int count);
  // UTF-8 text; answers the number of cells written.
  int moveStr(int indent, std::string_view utf8, uchar attr, int maxWidth = -1);
  // Code points.
  int moveStr(int indent, std::u32string_view text, uchar attr, int maxWidth = -1);
  // Cells as they stand; a wide character cut by the buffer's end becomes a blank.
  void moveCells(int indent, std::span<const host::Cell> cells);
  // Raw bytes shown as their CP437 glyphs.
  void moveBytes(int indent, std::string_view bytes, uchar attr, int count);
  // Text with "~" toggling between two attributes (low byte normal, high byte hot key).
  int moveCStr(int indent, std::u32string_view text, ushort attrs);
  int moveCStr(int indent, std::string_view utf8, ushort attrs);
  void putAttribute(int indent, uchar attr);
  void putChar(int indent, char32_t ch);
  // The underline of host::Cell's style, on (host::kUnderline) or off (0).
  void putStyle(int indent, uchar style);

  int width() const { return static_cast<int>(cells_.size()); }
  const host::Cell& operator[](int i) const { return cells_[i]; }
  host::Cell& operator[](int i) { return cells_[i]; }
  const std::vector<host::Cell>& cells() const { return cells_; }

 private:
  int put(int indent, std::u32string_view text, uchar normal, uchar hot, bool hotKeys, int maxWidth);

  std::vector<host::Cell> cells_;
};

// Length of a "~X~" text without its tildes, in cells.
int CStrLen(std::u32string_view text);
int CStrLen(std::string_view utf8);

}  // namespace tv
