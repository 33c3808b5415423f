// DOS wildcards on host names: '*' matches any run of characters, '?' one character (one
// UTF-8 sequence or one raw byte). A pattern ending in ".*" also matches the name
// without that dot, so "*.*" matches every name and "README.*" matches "README".
// Letters compare as UpperStr folds them.
#pragma once

#include <string>

namespace host::dos {

[[nodiscard]] bool MatchWildcard(const std::string& pattern, const std::string& name);

// True when text contains '*' or '?'.
[[nodiscard]] bool HasWildcard(const std::string& text);

}  // namespace host::dos
