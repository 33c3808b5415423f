// Runs of characters of which every match of a regular expression holds one, for a
// prefilter: for each alternative of the expression's top level, the longest run found
// on that level. Nothing where the expression sets options inside it, or where an
// alternative has no literal character on the top level.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace search {

[[nodiscard]] std::vector<std::u32string> RequiredLiterals(std::u32string_view pattern);

}  // namespace search
