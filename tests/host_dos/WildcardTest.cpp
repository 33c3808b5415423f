/*
 * Runs a table of patterns and names through the DOS-style matcher, then checks which strings
 * count as holding wildcards. Each row is independent, and a failure prints its pattern and name.
 */
#include "host/dos/Wildcard.h"

#include <gtest/gtest.h>

namespace host::dos {
namespace {

TEST(WildcardTest, MatchesDosStyle) {
  // A final ".*" also accepts a name with no dot, so "readme.*" matches README but not readmes.
  // "?" takes exactly one character, whether that is two UTF-8 bytes or one raw byte. "*a" on
  // "banana" must go on past the first two a's, since only the last ends the name.
  struct Case {
    std::string pattern, name;
    bool matches;
  } cases[] = {
      {"*.*", "readme.txt", true},
      {"*.*", "README", true},
      {"*.*", ".profile", true},
      {"*", "a.b.c", true},
      {"*.txt", "notes.TXT", true},
      {"*.txt", "notes.txt.bak", false},
      {"*.TXT", "archive.tar.txt", true},
      {"readme.*", "README", true},
      {"readme.*", "readme.md", true},
      {"readme.*", "readmes", false},
      {"?.c", "a.c", true},
      {"?.c", "ab.c", false},
      {"?.c", ".c", false},
      {"?ber.txt", "\xC3\xBC" "ber.txt", true},   // one UTF-8 character
      {"?ber.txt", "\x81" "ber.txt", true},       // one raw byte
      {"M\xC3\x9C*", "m\xC3\xBCll", true},       // umlauts fold
      {"M\x9A*", "m\x81ll", true},               // raw CP437 umlauts fold
      {"a*b*c", "aXXbYYc", true},
      {"a*b*c", "aXXbYY", false},
      {"*a", "banana", true},
      {"", "x", false},
      {"exact", "EXACT", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchWildcard(c.pattern, c.name), c.matches) << c.pattern << " ~ " << c.name;
  }
}

TEST(WildcardTest, DetectsWildcards) {
  EXPECT_TRUE(HasWildcard("*.TXT"));
  EXPECT_TRUE(HasWildcard("A?"));
  EXPECT_FALSE(HasWildcard("/TMP/README"));
}

}  // namespace
}  // namespace host::dos
