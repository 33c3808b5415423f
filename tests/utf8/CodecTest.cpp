/*
 * Takes code points through Encode and back through Decode, and checks that bytes outside valid
 * UTF-8 decode one by one to their CP437 glyphs. Decode is used both on a whole string and from a
 * position that it moves on.
 */
#include "utf8/Codec.h"

#include <gtest/gtest.h>

#include "utf8/Cp437.h"
#include "utf8/Sequence.h"

namespace utf8 {
namespace {

TEST(Codec, EncodesEachLengthAndDecodesItBack) {
  const std::u32string text = {U'A', 0x7F, 0x80, U'ä', 0x7FF, 0x800, U'€', 0xD7FF, 0xE000, 0xFFFF,
                               0x10000, 0x1F600, 0x10FFFF};
  const std::string bytes = Encode(text);
  EXPECT_TRUE(IsValid(bytes));
  // The first four code points take 1 + 1 + 2 + 2 bytes, so the seventh byte is DFh, the lead of
  // U+07FF without its BFh.
  EXPECT_EQ(bytes.substr(0, 7), "A\x7F\xC2\x80\xC3\xA4\xDF");
  EXPECT_EQ(Decode(bytes), text);
  EXPECT_EQ(CharacterCount(bytes), text.size());
}

TEST(Codec, RawBytesDecodeAsTheirCp437Glyphs) {
  struct Case {
    std::string bytes;
    std::u32string decoded;
  };
  // Literals are split before a letter such as b, which would otherwise be read as another digit
  // of the hex escape.
  const Case cases[] = {
      {"\x81" "b", U"üb"},
      {"\xC0\x80", U"└Ç"},                       // overlong
      {"\xED\xA0\x80", U"φáÇ"},                  // surrogate
      {"\xE2\x82", U"Γé"},                       // cut by the end
      {"\xE2\x82" "A", U"ΓéA"},                  // broken by ASCII
      {"\xF4\x90\x80\x80", U"⌠ÉÇÇ"},             // past U+10FFFF
      {"a\xC3\xA4\x94", U"aäö"},                 // valid and raw mixed
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(c.bytes), c.decoded) << c.bytes;
}

TEST(Codec, DecodeAdvancesByOneCharacter) {
  const std::string text = "\xE2\x82\xAC\x94x";
  std::size_t pos = 0;
  EXPECT_EQ(Decode(text, pos), U'€');
  EXPECT_EQ(pos, 3u);
  EXPECT_EQ(Decode(text, pos), Cp437Glyph(0x94));
  EXPECT_EQ(pos, 4u);
}

}  // namespace
}  // namespace utf8
