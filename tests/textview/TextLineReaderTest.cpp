/*
 * Feeds small samples through TTextLineReader with read buffers down to one byte, so that CR LF
 * pairs and multi-byte characters are split across refills, and expects the same result for every
 * size. The reader splits lines and judges the bytes as UTF-8 in one pass, so its verdict is asked
 * only after the last line is read. The check also runs alone, and the helpers for WRI names are
 * tested directly.
 */
#include "textview/TextLineReader.h"

#include <gtest/gtest.h>

#include "TempDir.h"
#include "textview/WriUmlauts.h"

namespace {

using Lines = std::vector<std::string>;

// Reads `content` as a text file; a small read buffer puts line ends across refills.
Lines ReadAllLines(const std::string& content, std::size_t bufferSize) {
  testing_support::TempDir dir;
  dir.WriteFile("t.txt", content);
  std::optional<host::dos::File> file = host::dos::File::OpenRead(dir / "t.txt");
  EXPECT_TRUE(file.has_value());
  host::dos::BufferedReader input(*file, bufferSize);
  // Reader, input, file and directory are destroyed in the reverse of their declaration, so what
  // the reader draws on outlives it.
  TTextLineReader reader(input);
  Lines lines;
  while (!reader.AtEnd()) lines.emplace_back(reader.ReadLine());
  return lines;
}

struct ReadCase {
  const char* name;
  std::string content;
  Lines expected;
};

class TextLineReaderTest : public ::testing::TestWithParam<ReadCase> {};

// No sample exceeds 2000 bytes, so 4096 takes it in one read, while size 1 separates each CR from
// its LF.
TEST_P(TextLineReaderTest, SplitsAsTextFile) {
  for (std::size_t bufferSize : {std::size_t{1}, std::size_t{2}, std::size_t{4096}})
    EXPECT_EQ(ReadAllLines(GetParam().content, bufferSize), GetParam().expected) << "buffer " << bufferSize;
}

const std::string k300(300, 'x');

// The string constructor repeats a single byte only; this also repeats multi-byte characters such
// as ä.
std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// A line keeps 255 characters: 254 x and one € make 257 bytes, and the y is dropped. Continuation
// bytes start no new character, so a second bound of 4 * 255 = 1020 bytes stops them. Literals are
// split after \x1A because the hex escape would swallow a following e or a. BytesKept passes its
// length since it contains a NUL. googletest needs the names unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Rules, TextLineReaderTest,
    ::testing::Values(ReadCase{"Empty", "", {}},
                      ReadCase{"OneCrLf", "\r\n", {""}},
                      ReadCase{"CrLfLines", "eins\r\nzwei\r\n", {"eins", "zwei"}},
                      ReadCase{"LastLineWithoutEnd", "eins\r\nzwei", {"eins", "zwei"}},
                      ReadCase{"CrAloneEndsLine", "a\rb\r\rc", {"a", "b", "", "c"}},
                      ReadCase{"CrLfThenLfIsAnEmptyLine", "a\r\n\nb", {"a", "", "b"}},
                      ReadCase{"LfOnly", "eins\nzwei\n", {"eins", "zwei"}},
                      ReadCase{"LfCrIsTwoEnds", "a\n\rb", {"a", "", "b"}},
                      ReadCase{"MixedEnds", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
                      ReadCase{"CtrlZInLine", "eins\r\nzw\x1A" "ei\r\ndrei", {"eins", "zw"}},
                      ReadCase{"CtrlZAfterLineEnd", "eins\r\n\x1A\r\nzwei", {"eins"}},
                      ReadCase{"CtrlZFirst", "\x1A" "abc", {}},
                      ReadCase{"LongLineCut", k300 + "\r\nnext", {std::string(255, 'x'), "next"}},
                      ReadCase{"LongLfLineCut", k300 + "\nnext\n", {std::string(255, 'x'), "next"}},
                      ReadCase{"Utf8CountsCharacters", Repeat("ä", 300) + "\n", {Repeat("ä", 255)}},
                      ReadCase{"Utf8NeverSplit", std::string(254, 'x') + "€y", {std::string(254, 'x') + "€"}},
                      ReadCase{"Cp437HighBytes", std::string(300, '\xE4'), {std::string(255, '\xE4')}},
                      ReadCase{"ContinuationBytesBounded", std::string(2000, '\x84'), {std::string(1020, '\x84')}},
                      ReadCase{"BytesKept", std::string("\t\x01\x7F\x80\xE4\xFF\0z", 8), {std::string("\t\x01\x7F\x80\xE4\xFF\0z", 8)}}),
    [](const auto& info) { return info.param.name; });

// Whether text is UTF-8 text, read through the line reader with several buffer sizes
// (sequences and CR LF cut by refills) and fed to the check byte by byte.
TEST(Utf8Check, DecidesForTheWholeFile) {
  struct Case {
    const char* name;
    std::string content;
    bool utf8;
  };
  // Plain ASCII gives false: the answer needs at least one multi-byte sequence, and a byte-order
  // mark is enough. One bad byte gives false even past the 255 characters a line keeps. A lead
  // byte still waiting at a line end, Ctrl-Z or the end of the text counts as bad.
  const Case cases[] = {
      {"ASCII only", "Hallo\r\nWelt\n", false},
      {"umlauts", "Gr\xC3\xBC\xC3\x9F" "e\n", true},
      {"euro and CJK", "\xE2\x82\xAC \xE4\xB8\xAD\n", true},
      {"four bytes", "\xF0\x9F\x98\x80", true},
      {"byte-order mark alone", "\xEF\xBB\xBF" "abc", true},
      {"CP437", "Gr\x81\xE1" "e\r\n", false},
      {"overlong form", "\xC0\x80", false},
      {"overlong three bytes", "\xE0\x80\xAF", false},
      {"surrogate", "\xED\xA0\x80", false},
      {"past U+10FFFF", "\xF4\x90\x80\x80", false},
      {"lead byte F5", "\xF5\x80\x80\x80", false},
      {"lone continuation", "a\x80", false},
      {"cut at the end", "\xC3\xA4\xE2\x82", false},
      {"cut by a line end", "\xC3\n\xA4", false},
      {"cut by Ctrl-Z", "\xC3\xA4\xC3\x1A\xA4", false},
      {"late invalid byte", "\xC3\xA4" + std::string(100000, 'a') + "\xFF", false},
      {"long line past the cut", std::string(300, 'a') + "\xC3\xA4", true},
      {"invalid past the cut", "\xC3\xA4" + std::string(300, 'a') + "\xFF\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (std::size_t bufferSize : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{4096}}) {
      testing_support::TempDir dir;
      dir.WriteFile("t.txt", c.content);
      std::optional<host::dos::File> file = host::dos::File::OpenRead(dir / "t.txt");
      host::dos::BufferedReader input(*file, bufferSize);
      TTextLineReader reader(input);
      while (!reader.AtEnd()) reader.ReadLine();
      EXPECT_EQ(reader.IsUtf8Text(), c.utf8) << "buffer " << bufferSize;
    }
    // Ctrl-Z is applied by hand before the check is fed; without one, find gives npos and substr
    // keeps the whole text. Single bytes force the check to carry an open sequence from call to
    // call.
    TUtf8Check check;
    const std::string text = c.content.substr(0, c.content.find('\x1A'));
    for (const char byte : text) check.Feed(std::string_view(&byte, 1));
    EXPECT_EQ(check.IsUtf8Text(), c.utf8) << "byte by byte";
  }
}

// E5 is not among the seven and stays; so does a byte that is already 84, the value E4 turns into.
TEST(WriUmlauts, ConvertsTheSevenAnsiLettersOnly) {
  std::string line = "\xE4\xF6\xFC\xC4\xD6\xDC\xDF\xE5\x84 a";
  ConvertWriUmlauts(line);
  EXPECT_EQ(line, "\x84\x94\x81\x8E\x99\x9A\xE1\xE5\x84 a");
}

// ".WRI" may stand inside the name, as in X.WRITE.TXT, but needs its dot and its capitals.
TEST(WriUmlauts, NameTestIsExactAndCaseSensitive) {
  EXPECT_TRUE(IsWriFileName("/A/BRIEF.WRI"));
  EXPECT_TRUE(IsWriFileName("X.WRITE.TXT"));
  EXPECT_FALSE(IsWriFileName("/a/brief.wri"));
  EXPECT_FALSE(IsWriFileName("BRIEFWRI"));
}

}  // namespace
