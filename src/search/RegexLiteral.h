// A run of characters that every match of a regular expression holds, for a prefilter:
// the longest found on the expression's top level. Nothing where the expression has
// alternatives on that level, options set inside it, or no literal character there.
#pragma once

#include <string>
#include <string_view>

namespace search {

[[nodiscard]] std::u32string RequiredLiteral(std::u32string_view pattern);

}  // namespace search
