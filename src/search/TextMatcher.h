// Finding a text in the lines of a text window, among the characters as the window shows
// them, one line at a time: lines of bytes that each show as one cell (their CP437
// glyphs), or lines of cells. Without case, characters compare folded (CaseFold.h:
// "ä" finds "Ä", "ß" finds "ẞ").
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace search {

class TTextMatcher {
 public:
  // The text as the cells it would show as.
  TTextMatcher(std::u32string_view cells, bool caseSensitive);

  [[nodiscard]] bool Empty() const { return pattern_.empty(); }
  // The match's length in cells.
  [[nodiscard]] std::size_t Length() const { return pattern_.size(); }

  // The cell at which the text stands: the first at or after `from`, or with `backwards`
  // the last at or before it; nothing when there is none.
  [[nodiscard]] std::optional<std::size_t> FindInBytes(std::string_view bytes, std::size_t from, bool backwards) const;
  [[nodiscard]] std::optional<std::size_t> FindInCells(std::u32string cells, std::size_t from, bool backwards) const;

 private:
  [[nodiscard]] char32_t Fold(char32_t ch) const;

  bool caseSensitive_;
  std::u32string pattern_;                // folded
  std::array<char32_t, 256> byteCells_{};  // the folded cell each byte shows as
};

}  // namespace search
