/*
 * Checks regular-expression search over the cells of a displayed line, and the literals that can
 * be drawn from a pattern. Compiled turns a pattern into a matcher; Characters, Glyphs and Ascii
 * wrap a text together with the way its contents are to be read, and Find or FindAll answers with
 * column and length in cells. Broken patterns go to Compile directly, as their error is the result
 * wanted. RequiredLiterals works on the decoded pattern alone and needs no matcher.
 */
#include "search/RegexMatcher.h"

#include <gtest/gtest.h>

#include "search/RegexLiteral.h"
#include "utf8/Codec.h"

namespace search {
namespace {

std::unique_ptr<TRegexMatcher> Compiled(std::string_view pattern, bool caseSensitive) {
  auto compiled = TRegexMatcher::Compile(pattern, caseSensitive);
  // The failure is recorded with pattern and reason first; std::get then throws on the error
  // alternative, which ends the test.
  if (auto* error = std::get_if<TRegexError>(&compiled)) ADD_FAILURE() << pattern << ": " << error->message;
  return std::move(std::get<std::unique_ptr<TRegexMatcher>>(compiled));
}

TShownText Characters(const std::u32string& characters) { return {TShownText::Kind::characters, {}, characters}; }
TShownText Glyphs(std::string_view bytes) { return {TShownText::Kind::glyphs, bytes, {}}; }
TShownText Ascii(std::string_view bytes) { return {TShownText::Kind::ascii, bytes, {}}; }

TEST(RegexMatcher, MatchesTheCharactersShownInCells) {
  struct Case {
    const char* name;
    const char* pattern;
    bool caseSensitive;
    std::u32string characters;
    std::size_t from;
    bool backwards;
    std::optional<TCellMatch> found;
  };
  constexpr std::size_t kEnd = std::u32string::npos;
  // Results are column and length in cells: in "ääüüx" the match is at 2 with length 3, where
  // UTF-8 bytes would give 4 and 5. Going backwards, the last possible start counts, even inside a
  // run: from 4 in "aa aa aa" the answer is column 4 with length 1, not the whole run at 3. `x*`
  // could match nothing at column 0, but empty matches are passed over for the "xx" at 2.
  const Case cases[] = {
      {"digits", "zz[0-9]+qq", true, U"ab zz123qq", 0, false, TCellMatch{3, 7}},
      {"without case", "zz[0-9]+qq", false, U"ab ZZ1Qq", 0, false, TCellMatch{3, 5}},
      {"case kept", "zz[0-9]+qq", true, U"ab ZZ1Qq", 0, false, std::nullopt},
      {"cells, not bytes: after umlauts", "ü+x", true, U"ääüüx", 0, false, TCellMatch{2, 3}},
      {"a dot is one character", "^.{3}$", true, U"äöü", 0, false, TCellMatch{0, 3}},
      {"umlauts fold", "ÄRGER", false, U"so ein ärger", 0, false, TCellMatch{7, 5}},
      {"\\w takes letters of every script", "\\w+", true, U"  Straße", 0, false, TCellMatch{2, 6}},
      {"from a cell on", "a", true, U"a a a", 1, false, TCellMatch{2, 1}},
      {"backward: the last at or before", "a+", true, U"aa aa aa", 4, true, TCellMatch{4, 1}},
      {"backward from the end", "a+", true, U"aa aa aa", kEnd, true, TCellMatch{7, 1}},
      {"lookbehind sees before the start", "(?<=x)y", true, U"xy", 1, false, TCellMatch{1, 1}},
      {"never an empty match", "x*", true, U"abxxc", 0, false, TCellMatch{2, 2}},
      {"none", "q", true, U"abc", 0, false, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Compiled(c.pattern, c.caseSensitive)->Find(Characters(c.characters), c.from, c.backwards), c.found)
        << c.name;
}

TEST(RegexMatcher, BytesMatchAsTheirGlyphsAndAsciiAsItStands) {
  const auto umlaut = Compiled("gr[üÜ]ße", false);
  // The literal is split because `e` is a hex digit and would otherwise become part of the escape
  // \xE1.
  EXPECT_EQ(umlaut->Find(Glyphs("Viele Gr\x81\xE1" "e"), 0, false), (TCellMatch{6, 5})) << "ü and ß are 81h and E1h";
  // The doubled backslash leaves \t for the regex engine, which reads it as the tab character 09h.
  const auto tab = Compiled("a\\tb", true);
  EXPECT_EQ(tab->Find(Ascii("xa\tb"), 0, false), (TCellMatch{1, 3}));
  EXPECT_EQ(tab->Find(Glyphs("xa\tb"), 0, false), std::nullopt) << "09h shows as a glyph there";
  const auto words = Compiled("[äa]\\w", false);
  EXPECT_EQ(words->FindAll(Characters(U"Äx ab äc")), (std::vector<TCellMatch>{{0, 2}, {3, 2}, {6, 2}}));
  EXPECT_EQ(words->FindAll(Glyphs("\x8Ex ab")), (std::vector<TCellMatch>{{0, 2}, {3, 2}})) << "8Eh is Ä";
}

TEST(RegexMatcher, ABrokenPatternTellsWhereAndWhy) {
  struct Case {
    const char* pattern;
    std::size_t offset;
  };
  // Offsets count characters from zero: "ä[b" fails at its end, 3, although it has four bytes, and
  // "x{2,1}" fails at the closing brace, 5.
  const Case cases[] = {{"ab(c", 4}, {"ä[b", 3}, {"x{2,1}", 5}, {"*a", 0}, {"äö\\", 3}};
  for (const Case& c : cases) {
    auto compiled = TRegexMatcher::Compile(c.pattern, true);
    ASSERT_TRUE(std::holds_alternative<TRegexError>(compiled)) << c.pattern;
    const TRegexError& error = std::get<TRegexError>(compiled);
    EXPECT_EQ(error.offset, c.offset) << c.pattern << ": counted in characters";
    EXPECT_FALSE(error.message.empty());
  }
  // The shown position counts from one, so offset 4 is reported as 5.
  EXPECT_EQ(RegexErrorText({"missing closing parenthesis", 4}),
            "Ungültiger regulärer Ausdruck an Zeichen 5: missing closing parenthesis");
}

TEST(RegexLiteral, TheLongestRunOfEachAlternative) {
  struct Case {
    const char* pattern;
    std::vector<std::u32string> literals;
  };
  // An optional character breaks a run and drops out of it: "abcd?ef" leaves "abc" and "ef", and
  // the longer wins. Only a bar outside groups separates alternatives, so "(a|b)c|d" gives "c" and
  // "d". If one alternative has no literal, as in "foo|[0-9]+", the list is empty, because a match
  // need not contain "foo". "a{,3}" has no lower bound and stands for its own characters.
  const Case cases[] = {
      {"zz[0-9]+qq", {U"zz"}},
      {"Fehler: .* in Zeile", {U" in Zeile"}},
      {"abcd?ef", {U"abc"}},
      {"ab+cdef", {U"cdef"}},
      {"x{0,3}yz{2}w", {U"yz"}},
      {"a{,3}", {U"a{,3}"}},
      {"\\.conf\\b", {U".conf"}},
      {"\\x41BCD", {U"BCD"}},
      {"\\p{Lu}abc\\d+", {U"abc"}},
      {"\\QC++\\E und", {U"C++ und"}},
      {"(foo|bar)baz", {U"baz"}},
      {"[a-z]+ Straße", {U" Straße"}},
      {"[]x]yy", {U"yy"}},
      {"Fehler|warn.*ung", {U"Fehler", U"warn"}},
      {"foo|[0-9]+", {}},
      {"(?i)abc", {}},
      {"(?:ab)+cd", {U"cd"}},
      {"(a|b)c|d", {U"c", U"d"}},
      {"^$", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(RequiredLiterals(utf8::Decode(c.pattern)), c.literals) << c.pattern;
}

}  // namespace
}  // namespace search
