#include "host/dos/DosStrings.h"

#include <gtest/gtest.h>

namespace host::dos {
namespace {

TEST(UpperStrTest, FoldsLettersAndUmlautsOnly) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"readme.txt", "README.TXT"},
      {"Mixed-Case_09~", "MIXED-CASE_09~"},
      {"m\xC3\xBCll \xC3\xA4 \xC3\xB6", "M\xC3\x9CLL \xC3\x84 \xC3\x96"},  // UTF-8 ü ä ö
      {"\xC3\x9F\xC3\xA9", "\xC3\x9F\xC3\xA9"},                            // ß é unchanged
      {"\x84\x94\x81", "\x8E\x99\x9A"},                                    // raw CP437 umlauts
      {"\xC3\x84", "\xC3\x84"},            // 84h inside UTF-8 Ä is no CP437 ä
      {"\xE2\x80\x94", "\xE2\x80\x94"},    // 94h inside an em dash stays
      {"\xC3", "\xC3"},                    // truncated sequence: a raw byte
      {"a\xC3\x84", "A\xC3\x84"},
      {"\xF0\x81\x80\x80", "\xF0\x81\x80\x80"},  // 9Ah would join F0h into one character
      {std::string("a\0b", 3), std::string("A\0B", 3)},
  };
  for (const Case& c : cases) EXPECT_EQ(UpperStr(c.in), c.out) << c.in;
}

TEST(LeftRightStrTest, CountCharactersNotBytes) {
  const std::string text = "a\xC3\xA4\x84z";  // a, UTF-8 ä, raw 84h, z
  struct Case {
    std::size_t count;
    std::string left, right;
  } cases[] = {
      {0, "", ""},
      {1, "a", "z"},
      {2, "a\xC3\xA4", "\x84z"},
      {3, "a\xC3\xA4\x84", "\xC3\xA4\x84z"},
      {4, text, text},
      {99, text, text},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LeftStr(text, c.count), c.left) << c.count;
    EXPECT_EQ(RightStr(text, c.count), c.right) << c.count;
  }
  EXPECT_EQ(RightStr("", 1), "");
}

}  // namespace
}  // namespace host::dos
