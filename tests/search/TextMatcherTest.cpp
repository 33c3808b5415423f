/*
 * Checks plain text search in a line of cells, given either as characters or as CP437 bytes. Each
 * matcher is built from a pattern and a case setting, then searches from a column in either
 * direction. Column reduces the answer to where the match starts.
 */
#include "search/TextMatcher.h"

#include <gtest/gtest.h>

namespace search {
namespace {

// An absent match stays absent, so it can't be mistaken for a match at column 0.
std::optional<std::size_t> Column(std::optional<TCellMatch> match) {
  if (!match) return std::nullopt;
  return match->column;
}

TEST(TextMatcher, FindsTheTextAsTheCellsShowIt) {
  struct Case {
    const char* name;
    std::u32string pattern;
    bool caseSensitive;
    std::u32string cells;
    std::size_t from;
    bool backwards;
    std::optional<std::size_t> found;
  };
  // Backwards, `from` limits where a match may start: from 2 in "ab ab" only column 0 qualifies.
  // Lower case alone would not make "ΟΔΟΣ" equal "οδος", since the word ends in a different sigma.
  const Case cases[] = {
      {"plain", U"Wort", true, U"ein Wort hier", 0, false, 4},
      {"case folded", U"wort", false, U"ein WORT hier", 0, false, 4},
      {"case kept", U"wort", true, U"ein WORT hier", 0, false, std::nullopt},
      {"umlaut folded", U"ä", false, U"ÄRGER", 0, false, 0},
      {"ß and capital ẞ fold alike", U"STRAßE", false, U"die straẞe", 0, false, 4},
      {"final sigma folds as sigma", U"ΟΔΟΣ", false, U"οδος", 0, false, 0},
      {"from after a match", U"ab", false, U"ab ab", 1, false, 3},
      {"at the very end", U"xy", true, U"---xy", 0, false, 3},
      {"longer than the line", U"abcdef", true, U"abc", 0, false, std::nullopt},
      {"from past the end", U"a", true, U"aaa", 5, false, std::nullopt},
      {"backwards from the end", U"ab", true, U"ab ab", std::u32string::npos, true, 3},
      {"backwards from before the last", U"ab", true, U"ab ab", 2, true, 0},
      {"backwards at the start", U"ab", true, U"ab", 0, true, 0},
  };
  for (const Case& c : cases) {
    const TTextMatcher matcher(c.pattern, c.caseSensitive);
    EXPECT_EQ(Column(matcher.FindInCharacters(c.cells, c.from, c.backwards)), c.found) << c.name;
  }
}

TEST(TextMatcher, BytesCompareAsTheirCp437Glyphs) {
  const TTextMatcher umlaut(U"grüße", false);
  // Split before `e`, which the hex escape would otherwise take in.
  EXPECT_EQ(Column(umlaut.FindInGlyphs("Viele Gr\x81\xE1" "e", 0, false)), 6u) << "ü and ß are 81h and E1h";
  EXPECT_EQ(Column(umlaut.FindInGlyphs("VIELE GR\x9A\xE1" "E", 0, false)), 6u) << "Ü is 9Ah";
  const TTextMatcher glyph(U"☺", true);
  EXPECT_EQ(Column(glyph.FindInGlyphs("a\x01", 0, false)), 1u) << "a control byte shows as its glyph";
  // An empty pattern finds nothing rather than matching everywhere.
  EXPECT_FALSE(TTextMatcher(U"", false).FindInGlyphs("abc", 0, false));
}

}  // namespace
}  // namespace search
