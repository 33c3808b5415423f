// Finding a text in the lines of a text window, among the characters as the window shows
// them, one line at a time. Without case, characters compare folded (CaseFold.h: "ä"
// finds "Ä", "ß" finds "ẞ").
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "search/LineMatcher.h"

namespace search {

class TTextMatcher final : public TLineMatcher {
 public:
  // The text as the characters it would show as.
  TTextMatcher(std::u32string_view characters, bool caseSensitive);

  [[nodiscard]] bool Empty() const { return pattern_.empty(); }

  // ASCII characters compare as their glyphs (which differ only for control characters).
  [[nodiscard]] std::optional<TCellMatch> Find(const TShownText& line, std::size_t from, bool backwards) const override;
  [[nodiscard]] std::optional<TCellMatch> FindInGlyphs(std::string_view bytes, std::size_t from, bool backwards) const;
  [[nodiscard]] std::optional<TCellMatch> FindInCharacters(std::u32string_view characters, std::size_t from,
                                                           bool backwards) const;

 private:
  [[nodiscard]] char32_t Fold(char32_t ch) const;
  [[nodiscard]] std::optional<TCellMatch> Found(std::optional<std::size_t> at) const;

  bool caseSensitive_;
  std::u32string pattern_;                // folded
  std::array<char32_t, 256> byteCells_{};  // the folded cell each byte shows as
};

}  // namespace search
