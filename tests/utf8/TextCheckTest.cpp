/*
 * Feeds text to TextCheck in pieces and expects the verdict to depend on the bytes alone, not on
 * where they were cut. IsUtf8Text asks for valid text with at least one multi-byte sequence and
 * none left open, while MayBeUtf8Text stays true as long as the bytes so far could still become
 * such text. The last tests compare the faster counting and ASCII helpers with plain results.
 */
#include "utf8/TextCheck.h"

#include <gtest/gtest.h>

#include <string>

#include "utf8/Sequence.h"

namespace utf8 {
namespace {

struct Case {
  std::string text;
  // False for pure ASCII and empty text too, not just for invalid bytes.
  bool utf8;
  const char* what;
};

// Long enough for the eight-byte words, with sequences across their borders.
const std::string kGerman = "Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln, sch\xC3\xB6n \xC3\xA4hnlich";

// Must stay below kGerman: both are initialized at run time in the order they stand, and the rows
// copy it.
const Case kCases[] = {
    {"", false, "empty"},
    {"plain ASCII text, more than eight bytes long", false, "ASCII only"},
    {kGerman, true, "umlauts"},
    {"Preis: 5 \xE2\x82\xAC, Gesicht: \xF0\x9F\x98\x80.", true, "three- and four-byte"},
    {kGerman + "\x84" + kGerman, false, "a CP437 byte among umlauts"},
    {kGerman + "\xC0\x80", false, "overlong at the end"},
    {"12345678\xC1\xBF" "abcdef", false, "overlong two-byte in a word"},
    {kGerman + "\xED\xA0\x80 x", false, "surrogate"},
    {kGerman + "\xF4\x90\x80\x80", false, "past U+10FFFF"},
    {kGerman + "\xC3", false, "cut by the end of the file"},
    {kGerman + "\xF0\x9F\x98", false, "four-byte cut by the end of the file"},
    {"abcdefg\xC3\xA4" "bcdefgh\xC3" "a", false, "lead before ASCII across a word"},
    {"abcdefgh\xA4", false, "lone continuation byte"},
};

// Feeds text cut at the given points.
bool CheckInPieces(const std::string& text, std::size_t first, std::size_t second) {
  // Needs first <= second <= text.size(), or substr throws or the length wraps around. A cut at
  // either end gives an empty piece.
  TextCheck check;
  check.Feed(std::string_view(text).substr(0, first));
  check.Feed(std::string_view(text).substr(first, second - first));
  check.Feed(std::string_view(text).substr(second));
  return check.IsUtf8Text();
}

TEST(TextCheck, AnyCutIntoPiecesGivesTheSameAnswer) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // Checks the table itself against the slower functions: fewer characters than bytes means some
    // sequence is longer than one byte.
    ASSERT_EQ(c.utf8, IsValid(c.text) && CharacterCount(c.text) < c.text.size());
    // A middle piece of 0 to 5 bytes can hold just the inside of a sequence, as in F0 | 9F 98 |
    // 80, or span a whole one.
    for (std::size_t first = 0; first <= c.text.size(); ++first)
      for (std::size_t second = first; second <= c.text.size() && second <= first + 5; ++second)
        ASSERT_EQ(CheckInPieces(c.text, first, second), c.utf8) << "cut at " << first << " and " << second;
    TextCheck byBytes;
    // The view points at the loop variable, so an open sequence has to be carried over in the
    // checker's own state.
    for (const char byte : c.text) byBytes.Feed(std::string_view(&byte, 1));
    EXPECT_EQ(byBytes.IsUtf8Text(), c.utf8) << "byte by byte";
  }
}

TEST(TextCheck, MayBeUtf8UntilAByteNoUtf8TextHolds) {
  TextCheck check;
  check.Feed(kGerman + "\xE2\x82");
  EXPECT_TRUE(check.MayBeUtf8Text());
  EXPECT_FALSE(check.IsUtf8Text());  // a sequence still open
  check.Feed("\xAC");
  EXPECT_TRUE(check.IsUtf8Text());
  check.Feed("\xE2" "a");
  EXPECT_FALSE(check.MayBeUtf8Text());
  // A failure is final: valid text fed afterwards doesn't bring the verdict back.
  check.Feed(kGerman);
  EXPECT_FALSE(check.IsUtf8Text());

  TextCheck byBytes;
  byBytes.Feed("\xF0");
  byBytes.Feed("\x9F");
  EXPECT_TRUE(byBytes.MayBeUtf8Text());
  byBytes.Feed("a");
  EXPECT_FALSE(byBytes.MayBeUtf8Text());
}

TEST(TextCheck, ValidTextCountsItsCharactersByWords) {
  for (const std::string& text : {std::string(), kGerman, kGerman + "\xF0\x9F\x98\x80\xE2\x82\xAC" + kGerman}) {
    EXPECT_EQ(CountValidCharacters(text), CharacterCount(text));
    // In valid text each character has exactly one byte that is no continuation byte. The emoji
    // and euro sign, 7 bytes for 2 characters, add 5.
    EXPECT_EQ(CountContinuationBytes(text), text.size() - CharacterCount(text));
  }
}

// A byte from 80h on anywhere, in the 64-byte steps or in the rest after them.
TEST(TextCheck, AsciiIsFoundWhereverTheFirstHighByteStands) {
  EXPECT_TRUE(IsAscii(""));
  // 1 and 63 never fill a 64-byte step, 64 fills one exactly, 65 leaves one byte over, and 200 is
  // three steps and 8 bytes.
  for (const std::size_t size : {1, 63, 64, 65, 200}) {
    const std::string plain(size, 'a');
    EXPECT_TRUE(IsAscii(plain)) << size;
    // No size is 0, which would make size - 1 wrap around.
    for (std::size_t at : {std::size_t{0}, size / 2, size - 1}) {
      std::string text = plain;
      text[at] = '\x80';
      EXPECT_FALSE(IsAscii(text)) << size << " " << at;
    }
  }
}

}  // namespace
}  // namespace utf8
