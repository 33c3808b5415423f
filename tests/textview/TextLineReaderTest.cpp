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
  TTextLineReader reader(input);
  Lines lines;
  std::string line;
  while (!reader.AtEnd()) {
    reader.ReadLine(line);
    lines.push_back(line);
  }
  return lines;
}

struct ReadCase {
  const char* name;
  std::string content;
  Lines expected;
};

class TextLineReaderTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(TextLineReaderTest, SplitsAsTextFile) {
  for (std::size_t bufferSize : {std::size_t{1}, std::size_t{2}, std::size_t{4096}})
    EXPECT_EQ(ReadAllLines(GetParam().content, bufferSize), GetParam().expected) << "buffer " << bufferSize;
}

const std::string k300(300, 'x');

INSTANTIATE_TEST_SUITE_P(
    Rules, TextLineReaderTest,
    ::testing::Values(ReadCase{"Empty", "", {}},
                      ReadCase{"OneCrLf", "\r\n", {""}},
                      ReadCase{"CrLfLines", "eins\r\nzwei\r\n", {"eins", "zwei"}},
                      ReadCase{"LastLineWithoutEnd", "eins\r\nzwei", {"eins", "zwei"}},
                      ReadCase{"CrAloneEndsLine", "a\rb\r\rc", {"a", "b", "", "c"}},
                      ReadCase{"CrLfLfKeepsSecondLf", "a\r\n\nb", {"a", "\nb"}},
                      ReadCase{"LfOnly", "eins\nzwei\n", {"eins\nzwei\n"}},
                      ReadCase{"CtrlZInLine", "eins\r\nzw\x1A" "ei\r\ndrei", {"eins", "zw"}},
                      ReadCase{"CtrlZAfterLineEnd", "eins\r\n\x1A\r\nzwei", {"eins"}},
                      ReadCase{"CtrlZFirst", "\x1A" "abc", {}},
                      ReadCase{"LongLineCut", k300 + "\r\nnext", {std::string(255, 'x'), "next"}},
                      ReadCase{"LongLfLineCut", std::string(200, 'a') + "\n" + std::string(100, 'b'),
                               {std::string(200, 'a') + "\n" + std::string(54, 'b')}},
                      ReadCase{"BytesKept", std::string("\t\x01\x7F\x80\xE4\xFF\0z", 8), {std::string("\t\x01\x7F\x80\xE4\xFF\0z", 8)}}),
    [](const auto& info) { return info.param.name; });

TEST(WriUmlauts, ConvertsTheSevenAnsiLettersOnly) {
  std::string line = "\xE4\xF6\xFC\xC4\xD6\xDC\xDF\xE5\x84 a";
  ConvertWriUmlauts(line);
  EXPECT_EQ(line, "\x84\x94\x81\x8E\x99\x9A\xE1\xE5\x84 a");
}

TEST(WriUmlauts, NameTestIsExactAndCaseSensitive) {
  EXPECT_TRUE(IsWriFileName("/A/BRIEF.WRI"));
  EXPECT_TRUE(IsWriFileName("X.WRITE.TXT"));
  EXPECT_FALSE(IsWriFileName("/a/brief.wri"));
  EXPECT_FALSE(IsWriFileName("BRIEFWRI"));
}

}  // namespace
