/*
 * Checks the two makers of byte patterns: ParseHexBytes turns hex digits into bytes, and
 * HexPatternFor turns a search request into the forms to look for.
 */
#include "search/HexPattern.h"

#include <gtest/gtest.h>

namespace search {
namespace {

TEST(HexPattern, HexBytesWithOrWithoutBlanks) {
  EXPECT_EQ(ParseHexBytes("4D 5A 90"), std::string("\x4D\x5A\x90"));
  EXPECT_EQ(ParseHexBytes("4d5a90"), std::string("\x4D\x5A\x90"));
  EXPECT_EQ(ParseHexBytes(" de ad be ef "), std::string("\xDE\xAD\xBE\xEF"));
  // An empty string is a result here, unlike the refusals below, which give no value at all.
  EXPECT_EQ(ParseHexBytes(""), std::string());
  EXPECT_FALSE(ParseHexBytes("4D5"));
  EXPECT_FALSE(ParseHexBytes("4G"));
  EXPECT_FALSE(ParseHexBytes("0x4D"));
}

TEST(HexPattern, TextGivesItsUtf8AndCp437Bytes) {
  const auto ascii = HexPatternFor({"MZ", false, false, false});
  ASSERT_TRUE(ascii);
  EXPECT_EQ(ascii->forms, std::vector<std::string>{"MZ"});
  EXPECT_TRUE(ascii->ignoreAsciiCase);
  const auto umlaut = HexPatternFor({"Grüße", true, false, false});
  ASSERT_TRUE(umlaut);
  // ü and ß take two bytes each in UTF-8 but one in CP437, hence two forms of the same word.
  EXPECT_EQ(umlaut->forms, (std::vector<std::string>{"Gr\xC3\xBC\xC3\x9F" "e", "Gr\x81\xE1" "e"}));
  EXPECT_FALSE(umlaut->ignoreAsciiCase);
  const auto euro = HexPatternFor({"€", true, false, false});
  EXPECT_EQ(euro->forms, std::vector<std::string>{"\xE2\x82\xAC"}) << "no CP437 form";
  EXPECT_FALSE(HexPatternFor({"4D5", false, false, true})) << "odd digits";
}

}  // namespace
}  // namespace search
