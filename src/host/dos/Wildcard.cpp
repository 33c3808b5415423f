/*
 * Compares pattern and name as lists of whole characters after upper-casing both, so '?' takes a
 * complete multi-byte character. The pattern is tried as written first, and one ending in ".*"
 * gets a second try without that ending.
 */
#include "host/dos/Wildcard.h"

#include <string_view>
#include <vector>

#include "host/dos/DosStrings.h"
#include "utf8/Sequence.h"

namespace host::dos {
namespace {

using Characters = std::vector<std::string_view>;

bool Matches(const Characters& pattern, const Characters& name) {
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::size_t p = 0, n = 0, star = kNone, starName = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == "*") {
      star = p++;
      starName = n;
    } else if (p < pattern.size() && (pattern[p] == "?" || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (star != kNone) {
      // On a mismatch the latest '*' takes one more character and matching resumes behind it;
      // earlier stars need no second look. For "*AB" and "AAB" the star first takes nothing, B
      // fails against the second A, then the star takes one A and the rest fits.
      p = star + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == "*") ++p;
  return p == pattern.size();
}

bool EndsWithDotStar(const std::string& pattern) {
  return pattern.size() >= 2 && pattern.compare(pattern.size() - 2, 2, ".*") == 0;
}

}  // namespace

bool MatchWildcard(const std::string& pattern, const std::string& name) {
  const std::string upperPattern = UpperStr(pattern);
  const std::string upperName = UpperStr(name);
  const Characters nameCharacters = utf8::SplitCharacters(upperName);
  if (Matches(utf8::SplitCharacters(upperPattern), nameCharacters)) return true;
  if (!EndsWithDotStar(upperPattern)) return false;
  // Two bytes are dropped, so "A*.*" becomes "A*" and also matches "ABC", which has no dot.
  const std::string_view withoutDotStar(upperPattern.data(), upperPattern.size() - 2);
  return Matches(utf8::SplitCharacters(withoutDotStar), nameCharacters);
}

bool HasWildcard(const std::string& text) {
  return text.find_first_of("*?") != std::string::npos;
}

}  // namespace host::dos
