// Lines longer than what a text keeps of them (TTextLines::Shaped gives nothing for
// them), measured once each: their width in cells, a cell for each character, and where
// every stretch of them starts, so that a row far along one is read with little. What
// was measured goes when the text changes size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "textview/TextLines.h"

namespace textview {

class TLongLines {
 public:
  explicit TLongLines(TTextLines& lines) : lines_(lines) {}

  // The cells line n shows as.
  std::uint64_t Width(std::uint64_t n);
  // The cells of line n from `column` on, at most `count` of them.
  std::u32string Cells(std::uint64_t n, std::uint64_t column, std::size_t count);

 private:
  // Where a column starts: the first byte at or after `offset` that starts a character.
  struct TMark {
    std::uint64_t column = 0;
    std::uint64_t offset = 0;
  };
  struct TMeasured {
    bool utf8 = false;
    std::uint64_t width = 0;
    std::vector<TMark> marks;  // one for each block read, the first at the line's start
  };
  TMeasured* Measure(std::uint64_t n);
  std::string_view Read(std::uint64_t offset, std::size_t count);
  // The byte where a column starts, walked from the mark before it.
  std::uint64_t OffsetOf(const TMeasured& line, std::uint64_t column);

  TTextLines& lines_;
  std::uint64_t size_ = 0;  // the text's size when measured
  std::unordered_map<std::uint64_t, TMeasured> measured_;  // by the line's start
  std::vector<char> buffer_;
};

}  // namespace textview
