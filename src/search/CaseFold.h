// Comparing characters without case, one character for one: each folds to the single
// character Unicode's case folding gives it, or, where that folding gives several (ß to
// "ss"), to its lower-case letter (ẞ and ß fold alike, "ss" stays apart).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace search {

[[nodiscard]] char32_t FoldCase(char32_t ch);
[[nodiscard]] std::u32string FoldCase(std::u32string_view text);

// Every character that folds as ch does, ch among them, in ascending order.
[[nodiscard]] std::vector<char32_t> CaseVariants(char32_t ch);

}  // namespace search
