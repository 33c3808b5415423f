/*
 * Finds a fixed text by comparing it at one cell after another. The constructor folds the pattern
 * and the cell of each byte value once, so lines held as bytes need only a table lookup, while
 * lines held as characters are folded during the comparison. Both kinds pass their test to
 * FirstMatch, which alone settles range and direction.
 */
#include "search/TextMatcher.h"

#include <algorithm>

#include "search/CaseFold.h"
#include "utf8/Cp437.h"

namespace search {
namespace {

// Positions to try, first to last: from `from` on, or from `from` back to 0.
template <typename Matches>
std::optional<std::size_t> FirstMatch(std::size_t cells, std::size_t length, std::size_t from, bool backwards,
                                      Matches matches) {
  // Also keeps the subtraction below from wrapping round when the line is shorter than the
  // pattern.
  if (length == 0 || cells < length) return std::nullopt;
  const std::size_t last = cells - length;
  if (backwards) {
    // With 10 cells and a length of 3, `last` is 7: from 9 this tries 7 down to 0. Taking the
    // minimum before adding 1 lets even the largest `from` through without overflow, and the
    // decrement in the condition lets position 0 be tried.
    for (std::size_t at = std::min(from, last) + 1; at-- > 0;)
      if (matches(at)) return at;
  } else {
    for (std::size_t at = from; at <= last; ++at)
      if (matches(at)) return at;
  }
  return std::nullopt;
}

}  // namespace

TTextMatcher::TTextMatcher(std::u32string_view characters, bool caseSensitive)
    : caseSensitive_(caseSensitive), pattern_(characters) {
  std::transform(pattern_.begin(), pattern_.end(), pattern_.begin(), [this](char32_t ch) { return Fold(ch); });
  // The counter is wider than a byte; an unsigned char would wrap from 255 to 0 and never end the
  // loop.
  for (unsigned byte = 0; byte < 256; ++byte) byteCells_[byte] = Fold(utf8::Cp437Glyph(static_cast<unsigned char>(byte)));
}

char32_t TTextMatcher::Fold(char32_t ch) const { return caseSensitive_ ? ch : FoldCase(ch); }

std::optional<TCellMatch> TTextMatcher::Found(std::optional<std::size_t> at) const {
  if (!at) return std::nullopt;
  return TCellMatch{*at, pattern_.size()};
}

std::optional<TCellMatch> TTextMatcher::Find(const TShownText& line, std::size_t from, bool backwards) const {
  if (line.kind == TShownText::Kind::characters) return FindInCharacters(line.characters, from, backwards);
  return FindInGlyphs(line.bytes, from, backwards);
}

std::optional<TCellMatch> TTextMatcher::FindInGlyphs(std::string_view bytes, std::size_t from, bool backwards) const {
  // Needed before front(), which is undefined on an empty string; FirstMatch checks the length too
  // late for that.
  if (pattern_.empty()) return std::nullopt;
  const char32_t first = pattern_.front();
  return Found(FirstMatch(bytes.size(), pattern_.size(), from, backwards, [&](std::size_t at) {
    // A char may be signed, so bytes from 128 on would index below the table without the cast.
    if (byteCells_[static_cast<unsigned char>(bytes[at])] != first) return false;
    for (std::size_t k = 1; k < pattern_.size(); ++k)
      if (byteCells_[static_cast<unsigned char>(bytes[at + k])] != pattern_[k]) return false;
    return true;
  }));
}

std::optional<TCellMatch> TTextMatcher::FindInCharacters(std::u32string_view characters, std::size_t from,
                                                         bool backwards) const {
  // Folded as compared: a search from a cell on costs what lies beyond it.
  return Found(FirstMatch(characters.size(), pattern_.size(), from, backwards, [&](std::size_t at) {
    for (std::size_t k = 0; k < pattern_.size(); ++k)
      if (Fold(characters[at + k]) != pattern_[k]) return false;
    return true;
  }));
}

}  // namespace search
