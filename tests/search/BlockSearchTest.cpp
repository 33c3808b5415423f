/*
 * Searches strings with FindInBlocks through a reader that behaves like a file, so that block
 * seams, range limits and short reads can be placed exactly. Find wraps the call for most tests:
 * it limits the end to the content and passes no progress callback. Results are compared whole,
 * with offsets counted from the start of the content, and a default TBlockSearchResult stands for
 * "absent". The last test compares the search with a simple loop on random texts.
 */
#include "search/BlockSearch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace search {
namespace {

using End = TBlockSearchResult::End;
constexpr std::uint64_t kBlock = kSearchBlockBytes;

// Reads a string as a file would be read.
BlockReader ReaderOf(const std::string& content) {
  // The reader keeps a reference, so the string must outlive it. It may return fewer bytes than
  // asked for, and 0 at the end.
  return [&content](std::uint64_t offset, std::span<char> into) -> std::size_t {
    // Must come first: past the end, the subtraction below would wrap around to a huge count.
    if (offset >= content.size()) return 0;
    const std::size_t n = std::min(into.size(), content.size() - static_cast<std::size_t>(offset));
    std::memcpy(into.data(), content.data() + offset, n);
    return n;
  };
}

// `size` bytes of filler with each text at its offset.
std::string Content(std::size_t size, std::initializer_list<std::pair<std::uint64_t, std::string>> texts) {
  std::string content(size, 'x');
  for (std::size_t i = 0; i < size; i += 61) content[i] = '\n';
  // Each text replaces as many bytes as it has, so the size stays the same as long as the text
  // fits before the end. Running after the newline loop keeps the texts intact.
  for (const auto& [at, text] : texts) content.replace(static_cast<std::size_t>(at), text.size(), text);
  return content;
}

TBlockSearchResult Find(const std::string& content, const TBytePattern& pattern, bool backwards,
                        std::uint64_t begin = 0, std::uint64_t end = UINT64_MAX, const CandidateCheck& check = {}) {
  // The default end, UINT64_MAX, becomes the content's size here.
  return FindInBlocks(ReaderOf(content), begin, std::min<std::uint64_t>(end, content.size()), pattern, backwards, check,
                      {});
}

TBlockSearchResult Found(std::uint64_t offset, std::size_t length) { return {End::found, offset, length}; }

TEST(BlockSearch, FindsTheNearestMatchInEitherDirection) {
  // "GrEnZe" has three bytes on each side of the first seam; "Naht" has one byte before the second
  // seam and three after it.
  const std::string big = Content(2 * kBlock + 100, {{kBlock - 3, "GrEnZe"},
                                                     {kBlock + 10, "Mitte"},
                                                     {2 * kBlock - 1, "Naht"},
                                                     {2 * kBlock + 94, "Ende"}});
  // In "xabcdx" at 50, "abc" starts at 51 and "bcd" at 52. Forward the answer is 51 and backward
  // 52, whatever the order of the forms. "EnDe" fills the last four of the 200 bytes.
  const std::string small = Content(200, {{0, "Anfang"}, {50, "xabcdx"}, {100, "[at]"}, {196, "EnDe"}});
  struct Case {
    const char* what;
    const std::string& content;
    TBytePattern pattern;
    bool backwards;
    TBlockSearchResult expected;
  };
  // Between forms that match at one place the order of the list decides, not the length: {"abcd",
  // "ab"} gives 4 bytes and {"ab", "abcd"} gives 2. The brace cases matter because '[' and '{' are
  // 32 apart, just like 'A' and 'a', so folding without a check for letters would treat them as
  // equal.
  const Case cases[] = {
      {"across the first block's end", big, {{"grenze"}, true}, false, Found(kBlock - 3, 6)},
      {"... backward", big, {{"grenze"}, true}, true, Found(kBlock - 3, 6)},
      {"case kept", big, {{"grenze"}, false}, false, {}},
      {"case kept, exact case", big, {{"GrEnZe"}, false}, true, Found(kBlock - 3, 6)},
      {"in the second block", big, {{"Mitte"}, false}, false, Found(kBlock + 10, 5)},
      {"... backward, without case", big, {{"MITTE"}, true}, true, Found(kBlock + 10, 5)},
      {"across the second block's end", big, {{"naht"}, true}, false, Found(2 * kBlock - 1, 4)},
      {"ending at the end", big, {{"Ende"}, false}, true, Found(2 * kBlock + 94, 4)},
      {"... forward, without case", big, {{"ende"}, true}, false, Found(2 * kBlock + 94, 4)},
      {"at the start", small, {{"anfang"}, true}, false, Found(0, 6)},
      {"at the start, backward", small, {{"Anfang"}, false}, true, Found(0, 6)},
      {"at the end of a small file", small, {{"ende"}, true}, true, Found(196, 4)},
      {"overlapping forms: the first place", small, {{"bcd", "abc"}, false}, false, Found(51, 3)},
      {"overlapping forms: the last place", small, {{"abc", "bcd"}, true}, true, Found(52, 3)},
      {"forms at one place: the first form", small, {{"abcd", "ab"}, false}, false, Found(51, 4)},
      {"... backward too", small, {{"ab", "abcd"}, false}, true, Found(51, 2)},
      {"only letters have a case", small, {{"{AT}"}, true}, false, {}},
      {"... the rest compares exactly", small, {{"[AT]"}, true}, false, Found(100, 4)},
      {"a single byte", small, {{"["}, false}, true, Found(100, 1)},
      {"absent", big, {{"fehlt"}, true}, false, {}},
      {"absent, backward", big, {{"fehlt"}, false}, true, {}},
      {"longer than the file", small, {{std::string(300, 'x')}, false}, false, {}},
      {"empty forms are left out", small, {{"", "Ende"}, true}, false, Found(196, 4)},
  };
  for (const Case& c : cases) EXPECT_EQ(Find(c.content, c.pattern, c.backwards), c.expected) << c.what;
}

TEST(BlockSearch, KeepsToTheRangeAndAsksTheCheck) {
  const std::string content = Content(3 * kBlock, {{10, "Wort"}, {kBlock + 7, "Wort"}, {2 * kBlock + 5, "WORT"}});
  const TBytePattern pattern{{"wort"}, true};
  // The first word starts at 10, one byte before the range, so it is passed over.
  EXPECT_EQ(Find(content, pattern, false, 11), Found(kBlock + 7, 4));
  // The end is exclusive: the word at kBlock + 7 has 4 bytes and needs an end of at least kBlock +
  // 11. One less and the search falls back to the word at 10.
  EXPECT_EQ(Find(content, pattern, true, 0, kBlock + 11), Found(kBlock + 7, 4)) << "ends at the range's end";
  EXPECT_EQ(Find(content, pattern, true, 0, kBlock + 10), Found(10, 4)) << "would end past it";
  EXPECT_EQ(Find(content, pattern, false, 11, kBlock + 11), Found(kBlock + 7, 4));
  EXPECT_EQ(Find(content, pattern, false, 11, kBlock + 10), TBlockSearchResult{});
  std::vector<std::uint64_t> asked;
  // A false answer rejects the candidate and the search goes on to the next one in its direction.
  const auto notTheSecond = [&](std::uint64_t offset) {
    asked.push_back(offset);
    return offset != kBlock + 7;
  };
  EXPECT_EQ(Find(content, pattern, false, 11, UINT64_MAX, notTheSecond), Found(2 * kBlock + 5, 4));
  EXPECT_EQ(asked, (std::vector<std::uint64_t>{kBlock + 7, 2 * kBlock + 5})) << "each candidate once";
  EXPECT_EQ(Find(content, pattern, true, 0, UINT64_MAX, notTheSecond), Found(2 * kBlock + 5, 4));
  // The end at 2 * kBlock rules out the third word and the check refuses the second, which leaves
  // the first.
  EXPECT_EQ(Find(content, pattern, true, 0, 2 * kBlock, notTheSecond), Found(10, 4));
}

TEST(BlockSearch, ProgressIsToldAndCanStopTheSearch) {
  // The word does not occur and the content is twice as long as needed for three reports, so only
  // the callback can end the search this early.
  const std::string content(6 * kSearchProgressBytes, 'x');
  std::vector<std::uint64_t> told;
  const auto stopAtThird = [&](std::uint64_t done, std::uint64_t total) {
    told.push_back(done);
    EXPECT_EQ(total, content.size() - 4) << "the places where the word can start";
    // False at the third report stops the search.
    return told.size() < 3;
  };
  // Progress counts the bytes already covered, not the position, so both directions report the
  // same numbers.
  for (const bool backwards : {false, true}) {
    told.clear();
    EXPECT_EQ(FindInBlocks(ReaderOf(content), 0, content.size(), {{"fehlt"}, true}, backwards, {}, stopAtThird).end,
              End::stopped);
    EXPECT_EQ(told, (std::vector<std::uint64_t>{kSearchProgressBytes, 2 * kSearchProgressBytes,
                                                3 * kSearchProgressBytes}));
  }
}

TEST(BlockSearch, AFileThatEndsSoonerEndsTheSearch) {
  const std::string content = Content(kBlock + 500, {{kBlock + 100, "hinten"}});
  // The caller still passes the old size, but the bytes from kBlock + 50 on are gone, and with
  // them the word at kBlock + 100. Backward, the search even begins beyond the real end.
  const std::string shrunk = content.substr(0, kBlock + 50);
  EXPECT_EQ(FindInBlocks(ReaderOf(shrunk), 0, content.size(), {{"hinten"}, false}, false, {}, {}),
            TBlockSearchResult{});
  EXPECT_EQ(FindInBlocks(ReaderOf(shrunk), 0, content.size(), {{"hinten"}, false}, true, {}, {}),
            TBlockSearchResult{});
}

// Short texts of few letters against a plain search of every place.
TEST(BlockSearch, AgreesWithAPlainSearch) {
  // A fixed seed gives the same texts in each run, so a failing round can be repeated.
  std::mt19937 random(20);
  // Few characters make matches frequent. Both letter cases, the pair '[' and '{', and bytes above
  // 7Fh test the folding.
  const std::string alphabet = "aAbB[{ \xC3\xA4";
  const auto text = [&](std::size_t length) {
    std::string s;
    for (std::size_t i = 0; i < length; ++i) s += alphabet[random() % alphabet.size()];
    return s;
  };
  // Moves only A to Z by 32. Bytes above 7Fh stay as they are whether char is signed or not.
  const auto fold = [](std::string s) {
    for (char& c : s) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    return s;
  };
  for (int round = 0; round < 3000; ++round) {
    const std::string content = text(random() % 80);
    const TBytePattern pattern{{text(1 + random() % 3), text(1 + random() % 3)}, random() % 2 == 0};
    const bool backwards = random() % 2 == 0;
    TBlockSearchResult expected;
    const std::string hay = pattern.ignoreAsciiCase ? fold(content) : content;
    for (std::size_t i = 0; i < hay.size() && expected.end == End::absent; ++i) {
      // Visits the starts from the near side: with 5 bytes, 0 to 4 forward and 4 to 0 backward.
      // The first hit is therefore the nearest.
      const std::size_t at = backwards ? hay.size() - 1 - i : i;
      for (const std::string& form : pattern.forms) {
        const std::string wanted = pattern.ignoreAsciiCase ? fold(form) : form;
        if (hay.compare(at, wanted.size(), wanted) == 0 && at + wanted.size() <= hay.size()) {
          // Leaving at the first form that fits gives the list order precedence at one place, as
          // FindInBlocks does.
          expected = Found(at, form.size());
          break;
        }
      }
    }
    ASSERT_EQ(Find(content, pattern, backwards), expected)
        << content << " / " << pattern.forms[0] << " / " << pattern.forms[1] << " " << backwards;
  }
}

}  // namespace
}  // namespace search
