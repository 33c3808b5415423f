/*
 * Folds characters one for one and also answers the reverse question, which characters share a
 * fold. CaseVariants looks the folded character up in a sorted table that its first call builds by
 * running FoldCase over two planes. Later calls share that table.
 */
#include "search/CaseFold.h"

#include <utf8proc.h>

#include <algorithm>
#include <utility>

namespace search {
namespace {

// Cased characters lie in the first two planes.
constexpr char32_t kCasedEnd = 0x20000;

char32_t FoldOutsideAscii(char32_t ch) {
  utf8proc_int32_t folded[4];
  int boundClass = 0;
  const auto code = static_cast<utf8proc_int32_t>(ch);
  // Only a result of exactly one character is taken; several, as the two for ß, or an error code
  // lead to the lower-case mapping.
  if (utf8proc_decompose_char(code, folded, 4, UTF8PROC_CASEFOLD, &boundClass) == 1)
    return static_cast<char32_t>(folded[0]);
  return static_cast<char32_t>(utf8proc_tolower(code));
}

// (folded, character) for every character that folding changes, sorted.
const std::vector<std::pair<char32_t, char32_t>>& FoldedPairs() {
  static const std::vector<std::pair<char32_t, char32_t>> pairs = [] {
    std::vector<std::pair<char32_t, char32_t>> found;
    for (char32_t ch = 0; ch < kCasedEnd; ++ch)
      if (const char32_t folded = FoldCase(ch); folded != ch) found.emplace_back(folded, ch);
    std::sort(found.begin(), found.end());
    return found;
  }();
  return pairs;
}

}  // namespace

char32_t FoldCase(char32_t ch) {
  if (ch < 0x80) return ch >= 'A' && ch <= 'Z' ? ch + ('a' - 'A') : ch;
  return ch < kCasedEnd ? FoldOutsideAscii(ch) : ch;
}

std::u32string FoldCase(std::u32string_view text) {
  std::u32string folded(text.size(), U'\0');
  std::transform(text.begin(), text.end(), folded.begin(), [](char32_t ch) { return FoldCase(ch); });
  return folded;
}

std::vector<char32_t> CaseVariants(char32_t ch) {
  const char32_t folded = FoldCase(ch);
  std::vector<char32_t> variants;
  if (FoldCase(folded) == folded) variants.push_back(folded);
  const auto& pairs = FoldedPairs();
  // Zero is the smallest second value, so the search lands on the first pair with this fold. For K
  // the fold is k, and its pairs add K and the Kelvin sign U+212A.
  for (auto it = std::lower_bound(pairs.begin(), pairs.end(), std::pair{folded, char32_t{0}});
       it != pairs.end() && it->first == folded; ++it)
    variants.push_back(it->second);
  if (std::find(variants.begin(), variants.end(), ch) == variants.end()) variants.push_back(ch);
  std::sort(variants.begin(), variants.end());
  return variants;
}

}  // namespace search
