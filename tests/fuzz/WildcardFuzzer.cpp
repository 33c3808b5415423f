// The wildcard matcher against a plain dynamic-programming reading of the rule on the
// same characters: '*' any run, '?' one character, a trailing ".*" also matching the
// name without the dot. Letters compare upper-cased.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "host/dos/DosStrings.h"
#include "utf8/Sequence.h"
#include "host/dos/Wildcard.h"

namespace host::dos {
namespace {

using fuzz::Check;
using Characters = std::vector<std::string_view>;

// Longer strings are matched, but not compared with the reading (it takes their product).
constexpr std::size_t kLongestCompared = 256;

bool ReferenceMatch(const Characters& pattern, const Characters& name) {
  // tail[p][n]: pattern from p matches name from n.
  std::vector<std::vector<bool>> tail(pattern.size() + 1, std::vector<bool>(name.size() + 1, false));
  tail[pattern.size()][name.size()] = true;
  for (std::size_t p = pattern.size(); p-- > 0;) {
    for (std::size_t n = name.size() + 1; n-- > 0;) {
      const bool rest = n < name.size() && tail[p + 1][n + 1];
      if (pattern[p] == "*") {
        tail[p][n] = tail[p + 1][n] || (n < name.size() && tail[p][n + 1]);
      } else {
        tail[p][n] = rest && (pattern[p] == "?" || pattern[p] == name[n]);
      }
    }
  }
  return tail[0][0];
}

bool ExpectedMatch(const std::string& pattern, const std::string& name) {
  const std::string upperPattern = UpperStr(pattern);
  const std::string upperName = UpperStr(name);
  const Characters nameCharacters = utf8::SplitCharacters(upperName);
  Characters patternCharacters = utf8::SplitCharacters(upperPattern);
  if (ReferenceMatch(patternCharacters, nameCharacters)) return true;
  if (!upperPattern.ends_with(".*")) return false;
  patternCharacters.resize(patternCharacters.size() - 2);
  return ReferenceMatch(patternCharacters, nameCharacters);
}

}  // namespace
}  // namespace host::dos

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace host::dos;
  FuzzedDataProvider input(data, size);
  const std::string pattern = input.ConsumeRandomLengthString();
  const std::string name = input.ConsumeRemainingBytesAsString();
  const bool matched = MatchWildcard(pattern, name);
  fuzz::Check(HasWildcard(pattern) == (pattern.find_first_of("*?") != std::string::npos), "HasWildcard finds * and ?");
  fuzz::Check(MatchWildcard("*", name) && MatchWildcard("*.*", name), "* and *.* match every name");
  fuzz::Check(HasWildcard(name) || MatchWildcard(name, name), "a name without wildcards matches itself");
  if (pattern.size() <= kLongestCompared && name.size() <= kLongestCompared) {
    fuzz::Check(matched == ExpectedMatch(pattern, name), "the matcher follows the wildcard rule");
  }
  return 0;
}
