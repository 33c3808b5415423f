// The UTF-8 string helpers on any bytes: upper-casing keeps the length, the characters
// and is done once for all; LeftStr and RightStr cut at character boundaries, give the
// count asked for and together give back the text.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "host/dos/DosStrings.h"
#include "host/dos/Utf8Sequence.h"

namespace host::dos {
namespace {

using fuzz::Check;
using Characters = std::vector<std::string_view>;

bool SameCharacters(const Characters& a, Characters::const_iterator first, Characters::const_iterator last) {
  return std::equal(a.begin(), a.end(), first, last);
}

void CheckUpperStr(const std::string& text, const Characters& characters) {
  const std::string upper = UpperStr(text);
  Check(upper.size() == text.size(), "UpperStr keeps the length");
  Check(UpperStr(upper) == upper, "UpperStr of an upper-cased text changes nothing");
  Check(SplitCharacters(upper).size() == characters.size(), "UpperStr keeps the number of characters");
  for (std::size_t i = 0; i < text.size(); ++i) {
    Check(text[i] < 'a' || text[i] > 'z' || upper[i] == text[i] - 'a' + 'A', "a-z become A-Z");
  }
}

void CheckLeftAndRight(const std::string& text, const Characters& characters, std::size_t count) {
  const std::string left = LeftStr(text, count);
  const std::string right = RightStr(text, count);
  const std::size_t taken = std::min(count, characters.size());
  Check(text.starts_with(left) && text.ends_with(right), "LeftStr is a prefix and RightStr a suffix");
  Check(SameCharacters(SplitCharacters(left), characters.begin(), characters.begin() + taken),
        "LeftStr gives the first characters");
  Check(SameCharacters(SplitCharacters(right), characters.end() - taken, characters.end()),
        "RightStr gives the last characters");
  Check(LeftStr(text, count) + RightStr(text, characters.size() - taken) == text,
        "the first and the other characters make the text");
}

}  // namespace
}  // namespace host::dos

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const auto count = input.ConsumeIntegral<std::uint8_t>();
  const std::string text = input.ConsumeRemainingBytesAsString();
  const auto characters = host::dos::SplitCharacters(text);
  host::dos::CheckUpperStr(text, characters);
  host::dos::CheckLeftAndRight(text, characters, count);
  return 0;
}
