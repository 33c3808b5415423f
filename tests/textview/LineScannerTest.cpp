#include "textview/LineScanner.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "textview/LineIndex.h"

namespace {

using textview::TQuietLimits;
using textview::TQuietRun;
namespace detail = textview::line_scanner_detail;

// Lines of 1 to `longest` bytes with the given line ends, and now and then a Ctrl-Z.
std::string Text(std::mt19937& random, std::size_t longest, const std::vector<std::string>& ends, bool withEndOfText) {
  std::string text;
  while (text.size() < 20000) {
    text += std::string(1 + random() % longest, static_cast<char>('a' + random() % 26));
    text += ends[random() % ends.size()];
    if (withEndOfText && random() % 97 == 0) text += '\x1A';
  }
  return text;
}

// The SSE2 and the AVX2 form take the same quiet runs, from any position and under any
// limits: pieces with CR LF split or a CR last, Ctrl-Z, and each limit reached.
TEST(LineScanner, BothFormsTakeTheSameQuietRuns) {
  if (!detail::HasAvx2()) GTEST_SKIP() << "no AVX2 here";
  std::mt19937 random(7);
  const struct {
    std::size_t longest;
    std::vector<std::string> ends;
    bool endOfText;
  } kTexts[] = {{120, {"\n"}, false}, {200, {"\r\n"}, false}, {90, {"\r"}, false},
                {150, {"\n", "\r\n", "\r"}, true}, {20, {"\n", "\r\n"}, false}, {3000, {"\n"}, true}};
  const TQuietLimits kLimits[] = {{~0ull, ~0ull, ~0ull}, {0, ~0ull, ~0ull}, {7, ~0ull, ~0ull},   {40, ~0ull, ~0ull},
                                  {61, ~0ull, ~0ull},    {64, ~0ull, ~0ull}, {130, 60, ~0ull}, {~0ull, ~0ull, 9000}};
  for (const auto& kind : kTexts) {
    const std::string text = Text(random, kind.longest, kind.ends, kind.endOfText);
    for (int start = 0; start < 40; ++start) {
      const std::size_t at = random() % text.size();
      for (const TQuietLimits& limits : kLimits) {
        const std::uint64_t lineStart = at - random() % (at + 1), ends = random() % 50;
        const TQuietRun sse2 = detail::ScanQuietSse2(text.data() + at, text.size() - at, at, lineStart, ends, limits);
        const TQuietRun avx2 = detail::ScanQuietAvx2(text.data() + at, text.size() - at, at, lineStart, ends, limits);
        ASSERT_EQ(sse2.bytes, avx2.bytes) << at;
        ASSERT_EQ(sse2.ends, avx2.ends) << at;
        if (sse2.ends > 0) {
          ASSERT_EQ(sse2.next, avx2.next) << at;
        }
      }
    }
  }
}

// Lines longer and shorter than a piece, each kind of text getting longer lines further
// on: the index counts them all and measures the longest, though most pieces are taken
// without a call per line.
TEST(LineIndex, MeasuresTheLongestLineBetweenQuietPieces) {
  std::mt19937 random(11);
  for (const std::size_t longest : {40, 300}) {
    for (const char* end : {"\n", "\r\n", "\r"}) {
      std::string text;
      std::uint64_t lines = 0, widest = 0;
      while (text.size() < 400000) {
        const std::size_t length = 1 + random() % (lines < 1500 ? longest * 2 / 3 : longest);
        text += std::string(length, 'x') + end;
        ++lines;
        widest = std::max<std::uint64_t>(widest, length);
      }
      text += 'z';  // a last line without an end: a CR last would wait for what follows it
      ++lines;
      textview::TLineIndex index([](std::uint64_t, std::uint64_t bytes) { return bytes; }, 100000);
      for (std::size_t at = 0; at < text.size();) at += index.Feed(std::string_view(text).substr(at, 65536 + 3));
      EXPECT_EQ(index.Lines(), lines) << longest << " " << end[0] + 0;
      EXPECT_EQ(index.Widest(), widest) << longest << " " << end[0] + 0;
    }
  }
}

// One line longer than all others, wherever it stands in a piece: between two line ends
// of the piece too.
TEST(LineIndex, MeasuresALongestLineInsideAPiece) {
  for (std::size_t before = 0; before < 70; ++before) {
    const std::string filler = "abcd\n";
    std::string text;
    for (int i = 0; i < 400; ++i) text += filler;
    text += std::string(before, 'y') + "\n" + std::string(30, 'x') + "\n";
    for (int i = 0; i < 400; ++i) text += filler;
    textview::TLineIndex index([](std::uint64_t, std::uint64_t bytes) { return bytes; }, 100000);
    index.Feed(text);
    EXPECT_EQ(index.Widest(), std::max<std::size_t>(30, before)) << before;
  }
}

}  // namespace
