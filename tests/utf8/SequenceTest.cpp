/*
 * Runs one table of byte strings through the functions that measure, validate, split and count, so
 * their answers must agree with each other as well as with the table. The other tests take longer
 * text, its last character, input that stops inside a sequence, and the length each lead byte
 * announces. Throughout, a byte outside any valid sequence counts as a character of its own.
 */
#include "utf8/Sequence.h"

#include <gtest/gtest.h>

#include <string>

namespace utf8 {
namespace {

struct Case {
  // The NUL row is built with a count, because a plain literal would end at the NUL and give an
  // empty string.
  std::string bytes;
  std::size_t validLength;  // of the sequence at the start, 0 for none
  const char* what;
};

// The boundaries of each class of sequence, and the forms just past them.
const Case kCases[] = {
    {"A", 1, "ASCII"},
    {std::string(1, '\0'), 1, "NUL"},
    {"\x7F", 1, "DEL"},
    {"\xC2\x80", 2, "lowest two-byte"},
    {"\xDF\xBF", 2, "highest two-byte"},
    {"\xE0\xA0\x80", 3, "lowest three-byte"},
    {"\xED\x9F\xBF", 3, "just below the surrogates"},
    {"\xEE\x80\x80", 3, "just above the surrogates"},
    {"\xEF\xBF\xBF", 3, "U+FFFF"},
    {"\xF0\x90\x80\x80", 4, "lowest four-byte"},
    {"\xF4\x8F\xBF\xBF", 4, "U+10FFFF"},
    {"\x80", 0, "a lone continuation byte"},
    {"\xBF", 0, "a lone continuation byte"},
    {"\xC0\x80", 0, "overlong NUL"},
    {"\xC1\xBF", 0, "overlong two-byte"},
    {"\xE0\x9F\xBF", 0, "overlong three-byte"},
    {"\xF0\x8F\xBF\xBF", 0, "overlong four-byte"},
    {"\xED\xA0\x80", 0, "high surrogate"},
    {"\xED\xBF\xBF", 0, "low surrogate"},
    {"\xF4\x90\x80\x80", 0, "past U+10FFFF"},
    {"\xF5\x80\x80\x80", 0, "lead F5h"},
    {"\xFF", 0, "byte FFh"},
    {"\xC3", 0, "two-byte cut by the end"},
    {"\xE2\x82", 0, "three-byte cut by the end"},
    {"\xF0\x9F\x98", 0, "four-byte cut by the end"},
    {"\xC3""A", 0, "a lead before ASCII"},
    {"\xE2\x82""A", 0, "a three-byte sequence broken by ASCII"},
    {"\xE2\xC3\xA4", 0, "a lead after a lead"},
};

TEST(Sequence, ValidLengthValidityAndCountAgreeOnEveryCase) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ValidSequenceLength(c.bytes, 0), c.validLength);
    // Holds only while no row has text after a valid sequence: "Ab" would be valid with a
    // validLength of 1 but a size of 2, and fail here.
    EXPECT_EQ(IsValid(c.bytes), c.validLength == c.bytes.size());
    // A sequence is one character; otherwise its lead is a character of its own.
    EXPECT_EQ(CharacterLength(c.bytes, 0), c.validLength == 0 ? 1 : c.validLength);
    // front() needs at least one character, so an empty string can't be a row of the table.
    EXPECT_EQ(SplitCharacters(c.bytes).front().size(), CharacterLength(c.bytes, 0));
    EXPECT_EQ(CharacterCount(c.bytes), SplitCharacters(c.bytes).size());
  }
}

TEST(Sequence, RawBytesCountAsOneCharacterEach) {
  EXPECT_EQ(CharacterCount("\x81" "b"), 2u);
  // Ten bytes in sequences of 1, 2, 3 and 4 make four characters.
  EXPECT_EQ(CharacterCount("a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80"), 4u);
  EXPECT_EQ(CharacterCount("\xE2\x82"), 2u);
  EXPECT_EQ(CharacterCount(""), 0u);
  EXPECT_EQ(SplitCharacters("x\xC3\xA4\x94"), (std::vector<std::string_view>{"x", "\xC3\xA4", "\x94"}));
}

TEST(Sequence, LastCharacterIsTheWholeSequenceOrOneByte) {
  EXPECT_EQ(LastCharacterLength(""), 0u);
  EXPECT_EQ(LastCharacterLength("ab"), 1u);
  EXPECT_EQ(LastCharacterLength("a\xC3\xA4"), 2u);
  EXPECT_EQ(LastCharacterLength("\xE2\x82\xAC"), 3u);
  EXPECT_EQ(LastCharacterLength("a\xF0\x9F\x98\x80"), 4u);
  // The last byte is a continuation byte, but its lead E2h still lacks a third byte, so 82h stands
  // alone.
  EXPECT_EQ(LastCharacterLength("\xE2\x82"), 1u);
  EXPECT_EQ(LastCharacterLength("\x94\x81"), 1u);
}

TEST(Sequence, UnfinishedSequencesAreThoseMoreBytesCanComplete) {
  EXPECT_TRUE(IsUnfinishedSequence("\xC3"));
  EXPECT_TRUE(IsUnfinishedSequence("\xE2\x82"));
  EXPECT_TRUE(IsUnfinishedSequence("\xF0\x9F\x98"));
  EXPECT_FALSE(IsUnfinishedSequence(""));
  EXPECT_FALSE(IsUnfinishedSequence("a"));
  EXPECT_FALSE(IsUnfinishedSequence("\xC3\xA4"));  // complete
  EXPECT_FALSE(IsUnfinishedSequence("\xC0"));      // only overlong forms follow
  EXPECT_FALSE(IsUnfinishedSequence("\xE0\x80"));  // overlong
  EXPECT_FALSE(IsUnfinishedSequence("\xED\xA0"));  // surrogate
  EXPECT_FALSE(IsUnfinishedSequence("\xF4\x90"));  // past U+10FFFF
  EXPECT_FALSE(IsUnfinishedSequence("\xE2" "a"));
  // After E0h the second byte starts at A0h: E0 9F BF would spell U+07FF, which fits in two bytes.
  EXPECT_TRUE(Continues("\xE0", 0xA0));
  EXPECT_FALSE(Continues("\xE0", 0x9F));
  // The narrower range after F0h applies to the second byte only, so the third may be 80h again.
  EXPECT_TRUE(Continues("\xF0\x90", 0x80));
}

TEST(Sequence, LeadBytesAnnounceTheirLength) {
  for (unsigned byte = 0; byte < 256; ++byte) {
    const auto lead = static_cast<unsigned char>(byte);
    // C0h and C1h could only start overlong forms and F5h upwards would pass U+10FFFF, so they
    // give 0 like the continuation bytes 80h to BFh.
    const std::size_t expected = byte < 0x80                    ? 1
                                 : byte >= 0xC2 && byte <= 0xDF ? 2
                                 : byte >= 0xE0 && byte <= 0xEF ? 3
                                 : byte >= 0xF0 && byte <= 0xF4 ? 4
                                                                : 0;
    EXPECT_EQ(SequenceLength(lead), expected) << std::hex << byte;
  }
}

}  // namespace
}  // namespace utf8
