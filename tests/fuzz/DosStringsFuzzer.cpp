// The UTF-8 string helpers on any bytes: upper-casing changes only a-z, UTF-8 ä ö ü and
// their raw CP437 bytes, keeps the length and is done once for all; LeftStr and RightStr
// cut at character boundaries, give the count asked for and together give back the text.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FuzzCheck.h"
#include "host/dos/DosStrings.h"
#include "utf8/Sequence.h"

namespace host::dos {
namespace {

using fuzz::Check;
using Characters = std::vector<std::string_view>;

bool SameCharacters(const Characters& a, Characters::const_iterator first, Characters::const_iterator last) {
  return std::equal(a.begin(), a.end(), first, last);
}

// One character upper-cased: a-z, UTF-8 ä ö ü, and the single bytes 84h 94h 81h that
// are not UTF-8 (raw CP437 ä ö ü).
std::string UpperCharacter(std::string_view character) {
  if (character.size() == 1 && character[0] >= 'a' && character[0] <= 'z') {
    return {static_cast<char>(character[0] - 'a' + 'A')};
  }
  static constexpr std::pair<std::string_view, std::string_view> kUmlauts[] = {
      {"\xC3\xA4", "\xC3\x84"}, {"\xC3\xB6", "\xC3\x96"}, {"\xC3\xBC", "\xC3\x9C"},
      {"\x84", "\x8E"},         {"\x94", "\x99"},         {"\x81", "\x9A"}};
  for (const auto& [lower, upper] : kUmlauts) {
    if (character == lower) return std::string(upper);
  }
  return std::string(character);
}

void CheckUpperStr(const std::string& text, const Characters& characters) {
  const std::string upper = UpperStr(text);
  const Characters upperCharacters = utf8::SplitCharacters(upper);
  Check(upperCharacters.size() == characters.size(), "UpperStr keeps the number of characters");
  for (std::size_t i = 0; i < characters.size() && i < upperCharacters.size(); ++i) {
    // A raw byte stays when its capital would join the bytes before it into one character.
    const bool keptRaw = characters[i].size() == 1 && upperCharacters[i] == characters[i];
    Check(upperCharacters[i] == UpperCharacter(characters[i]) || keptRaw,
          "UpperStr changes a-z, ä ö ü and raw CP437 ä ö ü, each in its place");
  }
  Check(UpperStr(upper) == upper, "UpperStr of an upper-cased text changes nothing");
}

void CheckLeftAndRight(const std::string& text, const Characters& characters, std::size_t count) {
  const std::string left = LeftStr(text, count);
  const std::string right = RightStr(text, count);
  const std::size_t taken = std::min(count, characters.size());
  Check(text.starts_with(left) && text.ends_with(right), "LeftStr is a prefix and RightStr a suffix");
  Check(SameCharacters(utf8::SplitCharacters(left), characters.begin(), characters.begin() + taken),
        "LeftStr gives the first characters");
  Check(SameCharacters(utf8::SplitCharacters(right), characters.end() - taken, characters.end()),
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
  const auto characters = utf8::SplitCharacters(text);
  host::dos::CheckUpperStr(text, characters);
  host::dos::CheckLeftAndRight(text, characters, count);
  return 0;
}
