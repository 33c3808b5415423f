/*
 * Checks how typed hex digits or text become byte patterns, then looks for such patterns in real
 * files with FindInFile. A pattern holds alternative byte strings, and a match reports its offset
 * and the length of the alternative found there. The offset passed to FindInFile limits where a
 * match may start, in both directions.
 */
#include "search/FileSearch.h"

#include <gtest/gtest.h>

#include "TempDir.h"
#include "search/HexPattern.h"

namespace search {
namespace {

TEST(HexPattern, HexBytesWithOrWithoutBlanks) {
  EXPECT_EQ(ParseHexBytes("4D 5A 90"), std::string("\x4D\x5A\x90"));
  EXPECT_EQ(ParseHexBytes("4d5a90"), std::string("\x4D\x5A\x90"));
  EXPECT_EQ(ParseHexBytes(" de ad be ef "), std::string("\xDE\xAD\xBE\xEF"));
  // Empty input is valid and gives an empty string; only malformed input gives no value.
  EXPECT_EQ(ParseHexBytes(""), std::string());
  EXPECT_FALSE(ParseHexBytes("4D5"));
  EXPECT_FALSE(ParseHexBytes("4G"));
  EXPECT_FALSE(ParseHexBytes("0x4D"));
}

TEST(HexPattern, TextGivesItsUtf8AndCp437Bytes) {
  const auto ascii = HexPatternFor({"MZ", false, false, false});
  ASSERT_TRUE(ascii);
  // ASCII has the same bytes in UTF-8 and CP437, so there is one alternative and not two equal
  // ones.
  EXPECT_EQ(ascii->alternatives, std::vector<std::string>{"MZ"});
  EXPECT_TRUE(ascii->ignoreCase);
  const auto umlaut = HexPatternFor({"Grüße", true, false, false});
  ASSERT_TRUE(umlaut);
  // UTF-8 comes first, then CP437. The "e" stands in its own literal because the hex escape before
  // it would swallow it.
  EXPECT_EQ(umlaut->alternatives, (std::vector<std::string>{"Gr\xC3\xBC\xC3\x9F" "e", "Gr\x81\xE1" "e"}));
  EXPECT_FALSE(umlaut->ignoreCase);
  const auto euro = HexPatternFor({"€", true, false, false});
  EXPECT_EQ(euro->alternatives, std::vector<std::string>{"\xE2\x82\xAC"}) << "no CP437 form";
  EXPECT_FALSE(HexPatternFor({"4D5", false, false, true})) << "odd digits";
}

class FileSearchTest : public ::testing::Test {
 protected:
  // A file of `size` bytes of 'x' with `text` at `at`.
  host::dos::File Make(std::int64_t size, std::initializer_list<std::pair<std::int64_t, std::string>> texts) {
    std::string content(static_cast<std::size_t>(size), 'x');
    for (const auto& [at, text] : texts) content.replace(static_cast<std::size_t>(at), text.size(), text);
    dir_.WriteFile("f.bin", content);
    return *host::dos::File::OpenRead(dir_ / "f.bin");
  }
  testing_support::TempDir dir_;
};

TEST_F(FileSearchTest, MatchesAcrossBlockBoundariesForwardAndBackward) {
  const std::int64_t size = 1 << 20;
  // Most offsets put the six bytes across a multiple of 8192 or 65536: 8190 covers 8190 to 8195.
  // The first and last offsets touch the two ends of the file.
  for (const std::int64_t at : {std::int64_t{0}, std::int64_t{8190}, std::int64_t{65534}, std::int64_t{65535},
                                std::int64_t{131070}, size - 8194, size - 6}) {
    SCOPED_TRACE(at);
    host::dos::File file = Make(size, {{at, "NeEdLe"}});
    const THexPattern pattern{{"needle"}, true};
    EXPECT_EQ(FindInFile(file, size, pattern, 0, false), (TByteMatch{at, 6}));
    EXPECT_EQ(FindInFile(file, size, pattern, size - 1, true), (TByteMatch{at, 6}));
    EXPECT_FALSE(FindInFile(file, size, pattern, at + 1, false)) << "nothing after it";
    // For a match at 0 the search starts from -1, which must find nothing.
    EXPECT_FALSE(FindInFile(file, size, pattern, at - 1, true)) << "nothing before it";
    // Only the start is limited, so the match may run on to at + 5.
    EXPECT_EQ(FindInFile(file, size, pattern, at, true), (TByteMatch{at, 6})) << "a match starting at from";
    EXPECT_FALSE(FindInFile(file, size, THexPattern{{"needle"}, false}, 0, false)) << "case kept";
  }
}

TEST_F(FileSearchTest, TheEarliestAlternativeWins) {
  host::dos::File file = Make(200000, {{70000, "Gr\xC3\xBC\xC3\x9F" "e"}, {150000, "Gr\x81\xE1" "e"}});
  const THexPattern pattern = *HexPatternFor({"Grüße", false, false, false});
  // The UTF-8 form has 7 bytes, the CP437 form 5, so the length tells which one was found.
  EXPECT_EQ(FindInFile(file, 200000, pattern, 0, false), (TByteMatch{70000, 7}));
  EXPECT_EQ(FindInFile(file, 200000, pattern, 70001, false), (TByteMatch{150000, 5}));
  EXPECT_EQ(FindInFile(file, 200000, pattern, 199999, true), (TByteMatch{150000, 5}));
  // A pattern without alternatives matches nowhere.
  EXPECT_FALSE(FindInFile(file, 200000, THexPattern{{}, false}, 0, false));
}

}  // namespace
}  // namespace search
