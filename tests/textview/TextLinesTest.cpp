#include "textview/TextLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <span>

#include "MemorySource.h"
#include "textview/MemoryTextSource.h"
#include "textview/RowMap.h"
#include "textview/WriUmlauts.h"
#include "tv/HeapBudget.h"
#include "utf8/TextCheck.h"

namespace {

using textview::TLineForm;
using textview::TTextLines;
using viewer_testing::MemorySource;
using Lines = std::vector<std::string>;

// The text read whole (chunk 0), or counted through an index, `chunk` bytes a read.
std::unique_ptr<TTextLines> Open(std::string* text, std::size_t chunk, TLineForm form = {}) {
  auto lines = std::make_unique<TTextLines>(std::make_unique<MemorySource>(text, chunk == 0 ? 1 << 20 : chunk), form,
                                            chunk == 0 ? TTextLines::kWholeText : 0);
  lines->Open();
  while (lines->CountSlice()) {
  }
  return lines;
}

Lines AllLines(TTextLines& lines) {
  Lines all;
  for (std::uint64_t n = 0; n < lines.Count(); ++n) all.emplace_back(lines.Line(n));
  return all;
}

struct ReadCase {
  const char* name;
  std::string content;
  Lines expected;
};

class TextLinesRules : public ::testing::TestWithParam<ReadCase> {};

TEST_P(TextLinesRules, SplitLikeATextFileWholeAndCounted) {
  for (std::size_t chunk : {0, 1, 2, 3, 64, 4096}) {
    std::string text = GetParam().content;
    EXPECT_EQ(AllLines(*Open(&text, chunk)), GetParam().expected) << "chunk " << chunk;
  }
}

const std::string k300(300, 'x');

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, TextLinesRules,
    ::testing::Values(ReadCase{"Empty", "", {}},
                      ReadCase{"OneCrLf", "\r\n", {""}},
                      ReadCase{"CrLfLines", "eins\r\nzwei\r\n", {"eins", "zwei"}},
                      ReadCase{"LastLineWithoutEnd", "eins\r\nzwei", {"eins", "zwei"}},
                      ReadCase{"CrAloneEndsLine", "a\rb\r\rc", {"a", "b", "", "c"}},
                      ReadCase{"CrAtTheEnd", "a\r\r", {"a", ""}},
                      ReadCase{"CrLfThenLfIsAnEmptyLine", "a\r\n\nb", {"a", "", "b"}},
                      ReadCase{"LfOnly", "eins\nzwei\n", {"eins", "zwei"}},
                      ReadCase{"LfCrIsTwoEnds", "a\n\rb", {"a", "", "b"}},
                      ReadCase{"MixedEnds", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
                      ReadCase{"CtrlZInLine", "eins\r\nzw\x1A" "ei\r\ndrei", {"eins", "zw"}},
                      ReadCase{"CtrlZAfterLineEnd", "eins\r\n\x1A\r\nzwei", {"eins"}},
                      ReadCase{"CtrlZFirst", "\x1A" "abc", {}},
                      ReadCase{"LongLineCut", k300 + "\r\nnext", {std::string(255, 'x'), "next"}},
                      ReadCase{"LongLfLineWhole", k300 + "\nnext\n", {k300, "next"}},
                      ReadCase{"LongLineAfterLfWhole", "a\n" + k300 + "\r\n", {"a", k300}},
                      ReadCase{"LongLineAfterCrLfCut", "a\r\n" + k300 + "\n", {"a", std::string(255, 'x')}},
                      ReadCase{"Utf8LfKeepsEveryCharacter", Repeat("ä", 300) + "\n", {Repeat("ä", 300)}},
                      ReadCase{"Utf8CountsCharacters", Repeat("ä", 300) + "\r\n", {Repeat("ä", 255)}},
                      ReadCase{"Utf8NeverSplit", std::string(254, 'x') + "€y", {std::string(254, 'x') + "€"}},
                      ReadCase{"Cp437HighBytes", std::string(300, '\xE4'), {std::string(255, '\xE4')}},
                      ReadCase{"ContinuationBytesBounded", std::string(2000, '\x84'), {std::string(1020, '\x84')}},
                      ReadCase{"BytesKept", std::string("\t\x01\x7F\x80\xE4\xFF\0z", 8), {std::string("\t\x01\x7F\x80\xE4\xFF\0z", 8)}}),
    [](const auto& info) { return info.param.name; });

// Whether text is UTF-8 text, decided on the whole of a short text and fed to the check
// byte by byte.
TEST(Utf8Check, DecidesForTheWholeFile) {
  struct Case {
    const char* name;
    std::string content;
    bool utf8;
  };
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
    std::string text = c.content;
    EXPECT_EQ(Open(&text, 0)->Utf8Text(), c.utf8);
    utf8::TextCheck check;
    const std::string head = c.content.substr(0, c.content.find('\x1A'));
    for (const char byte : head) check.Feed(std::string_view(&byte, 1));
    EXPECT_EQ(check.IsUtf8Text(), c.utf8) << "byte by byte";
  }
}

// A short text whose first block is plain ASCII shows its first lines from that block
// alone. Judged and counted whole afterwards, it is what a text counted through its index
// is (the judgement, every line, the widest), and its first lines show the same cells.
TEST(TextLines, AShortTextShownFromItsFirstBlockIsJudgedWholeAfterwards) {
  std::string head;
  for (int n = 0; n < 4000; ++n) head += "Zeile " + std::to_string(10000 + n) + "\n";
  const struct {
    const char* name;
    std::string tail;
    bool utf8;
    std::size_t widest;
  } kTails[] = {
      {"plain", "ende\n", false, 11},
      {"UTF-8 later", "Gr\xC3\xBC\xC3\x9F" "e\n", true, 11},
      {"CP437 later", "Gr\x81\xE1" "e\n", false, 11},
      {"a wider line later", std::string(200, 'w') + "\n", false, 200},
      {"a tab later", "a\tb\n", false, 11},
      {"Ctrl-Z later", "ende\x1A" + std::string(300, 'z'), false, 11},
  };
  for (const auto& tail : kTails) {
    SCOPED_TRACE(tail.name);
    std::string text = head + tail.tail + head.substr(0, 120);
    TTextLines lines(std::make_unique<MemorySource>(&text, 1000), {});
    lines.Open();
    ASSERT_TRUE(lines.OpeningPending());
    std::vector<std::u32string> shown;
    for (std::uint64_t n = 0; n < 30; ++n) shown.push_back(lines.Cells(n, 0, 80));
    while (lines.CountSlice()) {
    }
    EXPECT_FALSE(lines.OpeningPending());
    EXPECT_EQ(lines.Utf8Text(), tail.utf8);
    EXPECT_EQ(lines.Widest(), tail.widest);
    std::string same = text;
    EXPECT_EQ(AllLines(lines), AllLines(*Open(&same, 64)));
    for (std::uint64_t n = 0; n < 30; ++n) EXPECT_EQ(lines.Cells(n, 0, 80), shown[n]) << n;
  }
  // Judged whole at once: a first block with more than printable ASCII, and a text of
  // one block.
  for (std::string text : {"a\tb\n" + head, head.substr(0, 20000)}) {
    TTextLines lines(std::make_unique<MemorySource>(&text, 1000), {});
    lines.Open();
    EXPECT_FALSE(lines.OpeningPending());
  }
}

// A long text is judged on its first MiB; a line with an invalid sequence shows bytes.
TEST(TextLines, ALongTextIsJudgedOnItsStart) {
  std::string text = "Grüße\n" + std::string(TTextLines::kWholeText, 'a') + "\n\xFF\xE4ä\n";
  auto lines = Open(&text, 4096);
  EXPECT_TRUE(lines->Utf8Text());
  EXPECT_TRUE(lines->ShowsUtf8(0));
  EXPECT_FALSE(lines->ShowsUtf8(2));
  EXPECT_EQ(lines->Cells(2, 0, 10), U"\u00A0\u03A3\u251C\u00F1");
}

// A long text is shown at first as its first block judges it; what its first MiB says
// holds once it is counted, with its lines found again.
TEST(TextLines, ALongTextIsJudgedOnItsFirstMiBNotItsFirstBlock) {
  const std::string filler(300000, 'a');
  const struct {
    std::string text;
    bool utf8;
    std::u32string firstLine;
  } kCases[] = {
      {"Gr\xC3\xBC\xC3\x9F" "e\n" + filler + "\n\xFF\n" + std::string(TTextLines::kWholeText, 'b'), false,
       U"Gr\u251C\u255D\u251C\u0192e"},
      {"Hallo\n" + filler + "\nGr\xC3\xBC\xC3\x9F" "e\n" + std::string(TTextLines::kWholeText, 'b'), true, U"Hallo"},
  };
  for (const auto& c : kCases) {
    std::string text = c.text;
    auto lines = Open(&text, 4096);
    EXPECT_EQ(lines->Utf8Text(), c.utf8);
    EXPECT_EQ(lines->Count(), 4u);
    EXPECT_EQ(lines->Cells(0, 0, 10), c.firstLine);
    EXPECT_EQ(lines->Line(2), c.utf8 ? "Gr\xC3\xBC\xC3\x9F" "e" : "\xFF");
  }
}

// Random texts with lines at arbitrary positions: the sparse index finds every line
// start and the line of every offset as a dense list of the starts does.
TEST(TextLines, TheSparseIndexAgreesWithADenseModel) {
  std::mt19937 random(20);
  for (int round = 0; round < 6; ++round) {
    std::string text;
    std::vector<std::uint64_t> starts{0};
    const char* const ends[] = {"\n", "\r\n", "\r"};
    while (text.size() < 300000) {
      const std::size_t length = round == 5 ? random() % 70000 : random() % 40;
      // At least one character: a CR, nothing and an LF would be one line end.
      text += std::string(length + 1, static_cast<char>('a' + random() % 26));
      text += ends[random() % 3];
      starts.push_back(text.size());
    }
    if (round % 2) {  // the last line ends without a line end
      starts.pop_back();
      text.resize(text.size() - (text.ends_with("\r\n") ? 2 : 1));
      text += "z";
    }
    auto lines = Open(&text, 1000 + 997 * round);
    ASSERT_EQ(lines->Count(), starts.size() - (round % 2 ? 0 : 1)) << round;
    for (std::size_t n = 0; n < lines->Count(); n += 1 + random() % 50) {
      ASSERT_EQ(lines->StartOf(n), starts[n]) << round << " line " << n;
      ASSERT_EQ(lines->LineOf(starts[n]), n);
      if (n > 0) {
        ASSERT_EQ(lines->LineOf(starts[n] - 1), n - 1);
      }
    }
  }
}

// Past its maximum the index drops every other start: still only real line starts, none
// further apart than the doubled distances.
TEST(LineIndex, StaysWithinItsMaximum) {
  std::string text;
  std::vector<std::uint64_t> starts;
  for (int i = 0; i < 200000; ++i) {
    starts.push_back(text.size());
    text += i % 1000 == 999 ? std::string(300000, 'l') + "\n" : "k\r\n";
  }
  textview::TLineIndex index([](std::uint64_t, std::uint64_t bytes) { return bytes; }, 1000, 64);
  for (std::size_t at = 0; at < text.size();) at += index.Feed(std::string_view(text).substr(at, 4096));
  EXPECT_EQ(index.Lines(), starts.size());
  EXPECT_LE(index.Noted(), 64u);
  EXPECT_EQ(index.Widest(), 1000u);
  std::uint64_t previous = 0;
  for (std::uint64_t n = 0; n < starts.size(); n += 97) {
    const textview::TLineStart before = index.Before(n);
    ASSERT_LE(before.line, n);
    ASSERT_EQ(before.offset, starts[before.line]);
    ASSERT_GE(before.line, previous);
    previous = before.line;
  }
}

TEST(TextLines, LinesAppendedOrCutOffAreFoundAgain) {
  std::string text = std::string(2000, 'x') + "\neins\nzw";
  auto lines = Open(&text, 100);
  EXPECT_EQ(AllLines(*lines).back(), "zw");
  text += "ei\ndrei\r";
  EXPECT_TRUE(lines->Reread());
  while (lines->CountSlice()) {
  }
  EXPECT_EQ(lines->Count(), 4u);
  EXPECT_EQ(lines->Line(2), "zwei");
  EXPECT_EQ(lines->Line(3), "drei");
  text += "\nvier";  // the CR waited for this LF: one line end
  lines->Reread();
  while (lines->CountSlice()) {
  }
  EXPECT_EQ(AllLines(*lines), (Lines{std::string(2000, 'x'), "eins", "zwei", "drei", "vier"}));
  text.resize(2003);
  EXPECT_TRUE(lines->Reread());
  while (lines->CountSlice()) {
  }
  EXPECT_EQ(AllLines(*lines), (Lines{std::string(2000, 'x'), "ei"}));
  text.clear();
  lines->Reread();
  EXPECT_EQ(lines->Count(), 0u);
}

// The end read back before counting reaches it, numbered from an estimate; once counting
// gets there, the numbers move to the real ones.
TEST(TextLines, TheEndIsReadBackAndRenumberedWhenCounted) {
  std::string text;
  for (int i = 0; i < 200000; ++i) text += "Zeile " + std::to_string(i) + (i % 3 ? "\n" : "\r\n");
  auto lines = std::make_unique<TTextLines>(std::make_unique<MemorySource>(&text, 1 << 20), TLineForm{}, 0);
  lines->Open();
  ASSERT_FALSE(lines->Counted());
  lines->ReadEnd(20);
  const std::uint64_t estimate = lines->Count();
  EXPECT_EQ(lines->Line(estimate - 1), "Zeile 199999");
  EXPECT_EQ(lines->Line(estimate - 20), "Zeile 199980");
  EXPECT_EQ(lines->Line(estimate - 100), "Zeile 199900") << "further back on demand";
  while (lines->CountSlice()) {
  }
  EXPECT_EQ(lines->Count(), 200000u);
  EXPECT_EQ(static_cast<std::int64_t>(estimate) + lines->TakeRenumbering(), 200000);
  EXPECT_EQ(lines->Line(199999), "Zeile 199999");
}

TEST(TextLines, WithoutTheLimitsLinesKeepEveryCharacter) {
  std::string text = std::string(3000, 'y') + "\n" + Repeat("ä", 400) + "\n";
  TLineForm form;
  form.cut = false;
  for (std::size_t chunk : {0, 512}) {
    auto lines = Open(&text, chunk, form);
    EXPECT_EQ(lines->Line(0).size(), 3000u);
    EXPECT_EQ(lines->Widest(), 3000u);
    EXPECT_EQ(lines->Cells(1, 390, 20), std::u32string(10, U'ä'));
  }
}

// Of a line longer than what is kept, the part shown is read where it stands.
TEST(TextLines, WithoutTheLimitsTheShownPartOfAVeryLongLineIsRead) {
  TLineForm form;
  form.cut = false;
  for (const std::string& unit : {std::string("ä"), std::string("\xE4")}) {
    std::string text = "ä\n" + Repeat(unit, 300000) + "ENDE\nnach\n";
    auto lines = Open(&text, 4096, form);
    EXPECT_EQ(lines->Widest(), 300004u);
    EXPECT_EQ(lines->Cells(1, 300000, 10), U"ENDE");
    EXPECT_EQ(lines->Cells(1, 299998, 3), unit == "ä" ? U"ääE" : U"ΣΣE") << "back a little; an invalid line shows CP437";
    EXPECT_EQ(lines->Cells(1, 300010, 3), U"");
    EXPECT_EQ(lines->Line(2), "nach");
  }
}

// A first line end past a long text's first block is found by the counting: a Linux
// form found so keeps its lines whole, counted again from the start.
TEST(TextLines, ALinuxFormFoundPastTheFirstBlockKeepsLinesWhole) {
  std::string text = std::string(140000, 'y') + "\n" + k300 + "\nende\n";
  auto lines = Open(&text, 4096);
  EXPECT_TRUE(lines->Form().linuxForm);
  EXPECT_EQ(lines->Count(), 3u);
  EXPECT_EQ(lines->Line(1), k300);
  EXPECT_EQ(lines->Widest(), 140000u);
}

// A line longer than what is kept of it is shaped a piece at a time as the whole line
// would be: tabs stopping where they stop in the whole, overstrike, wide characters and
// combining marks across the places where pieces end; its width is the whole's.
TEST(TextLines, AVeryLongLineIsShapedLikeTheWholeLine) {
  const struct {
    const char* name;
    std::string unit;
  } kUnits[] = {
      {"plain", "Text ohne Tab "},
      {"tabs", "ab\tcde\t\tf"},
      {"overstrike", "x\bx_\by_\bz\bz w"},
      {"wide", "\xE4\xB8\xAD\xE6\x96\x87" "a"},
      {"combining", "e\xCC\x81u\xCC\x88 "},
      {"CP437 bytes", "\xE4\x01\t\xFF"},
  };
  const textview::TLineColors colors{0x07, 0x0F};
  for (const auto& unit : kUnits) {
    SCOPED_TRACE(unit.name);
    const std::string line = Repeat(unit.unit, 90000 / static_cast<int>(unit.unit.size()) + 7);
    std::string text = "erste\n" + line + "\nletzte\n";
    for (const std::size_t chunk : {std::size_t{0}, std::size_t{4096}}) {
      SCOPED_TRACE(chunk == 0 ? "read whole" : "counted");
      auto lines = Open(&text, chunk);
      ASSERT_EQ(lines->Count(), 3u);
      EXPECT_EQ(lines->Line(2), "letzte");
      ASSERT_FALSE(lines->Shaped(1, colors));
      const bool utf8 = lines->ShowsUtf8(1);
      const textview::TShapedLine whole = textview::ShapeLine(line, utf8, true, colors);
      EXPECT_EQ(lines->Widest(), whole.cells.size());
      for (const std::size_t column : {std::size_t{0}, std::size_t{5}, std::size_t{65533}, std::size_t{65540},
                                       whole.cells.size() / 2, whole.cells.size() - 30, whole.cells.size() + 3}) {
        const std::size_t from = std::min(column, whole.cells.size());
        const std::vector<host::Cell> expected(whole.cells.begin() + static_cast<std::ptrdiff_t>(from),
                                               whole.cells.begin() + static_cast<std::ptrdiff_t>(std::min(from + 80, whole.cells.size())));
        EXPECT_EQ(lines->ShapedPart(1, column, 80, colors), expected) << "column " << column;
      }
    }
  }
}

// Wrapped, such a line breaks into the rows the whole line shaped breaks into: a wide
// character that does not fit a row's last column starts the next row, in the first piece
// and in pieces after others without one.
TEST(TextLines, AVeryLongLineWrapsLikeTheWholeLine) {
  const std::string wide = "\xE4\xB8\xAD";  // two cells
  const struct {
    const char* name;
    std::string line;
    bool breaksEarly;  // a wide character stands at a row's last column
  } kLines[] = {
      {"wide", Repeat(wide + wide + "a", 13000), true},
      {"tabs and wide", Repeat("\tab" + wide + "c" + wide, 9000), true},
      {"wide past plain pieces", std::string(140001, 'p') + Repeat(std::string(75, 'a') + wide, 400), true},
      {"plain", Repeat("Text ohne Tab ", 7000), false},
  };
  const textview::TLineColors colors{0x07, 0x0F};
  for (const auto& c : kLines) {
    SCOPED_TRACE(c.name);
    std::string text = "erste\n" + c.line + "\nletzte\n";
    const textview::TShapedLine whole = textview::ShapeLine(c.line, true, true, colors);
    for (const std::size_t chunk : {std::size_t{0}, std::size_t{4096}}) {
      SCOPED_TRACE(chunk == 0 ? "read whole" : "counted");
      auto lines = Open(&text, chunk);
      ASSERT_FALSE(lines->Shaped(1, colors));
      for (const std::size_t width : {std::size_t{78}, std::size_t{31}}) {
        SCOPED_TRACE(width);
        const std::vector<std::size_t> starts = textview::RowStarts(whole.cells, width);
        EXPECT_EQ(std::ranges::any_of(starts, [width](std::size_t start) { return start % width != 0; }), c.breaksEarly);
        textview::TRowMap map(*lines, colors, width);
        ASSERT_EQ(map.Rows(1), starts.size());
        for (std::size_t row = 0; row < starts.size(); ++row) {
          const std::size_t end = row + 1 < starts.size() ? starts[row + 1] : whole.cells.size();
          ASSERT_EQ(map.RowStart(1, row), starts[row]) << "row " << row;
          ASSERT_EQ(map.RowEnd(1, row), end) << "row " << row;
          if (row % 97 == 0 || row + 1 == starts.size()) {
            ASSERT_EQ(map.RowOf(1, starts[row]), row);
            ASSERT_EQ(map.RowOf(1, end - 1), row);
            const std::span<const host::Cell> cells = map.LongRowCells(1, row);
            ASSERT_TRUE(std::ranges::equal(cells, std::span(whole.cells).subspan(starts[row], end - starts[row])))
                << "the cells of row " << row;
          }
        }
        EXPECT_EQ(map.RowOf(1, whole.cells.size() + 5), starts.size() - 1) << "past the end";
      }
    }
  }
}

// A line of many MiB opens, is measured and shown at its end with little memory.
TEST(TextLines, AHugeLineOpensInBoundedMemory) {
  std::string text = std::string(24 << 20, 'a') + "ENDE\n";
  const std::size_t before = tv::HeapInUse();
  auto lines = Open(&text, 1 << 20);
  EXPECT_EQ(lines->Widest(), text.size() - 1);
  std::u32string end;
  for (const host::Cell& cell : lines->ShapedPart(0, text.size() - 6, 10, {0x07, 0x0F})) end += cell.ch;
  EXPECT_EQ(end, U"aENDE");
  EXPECT_LT(tv::HeapInUse() - before, std::size_t{4} << 20);
}

TEST(WriUmlauts, ConvertsTheSevenAnsiLettersOnly) {
  std::string line = "\xE4\xF6\xFC\xC4\xD6\xDC\xDF\xE5\x84 a";
  textview::ConvertWriUmlauts(line);
  EXPECT_EQ(line, "\x84\x94\x81\x8E\x99\x9A\xE1\xE5\x84 a");
}

TEST(WriUmlauts, NameTestIsExactAndCaseSensitive) {
  EXPECT_TRUE(textview::IsWriFileName("/A/BRIEF.WRI"));
  EXPECT_TRUE(textview::IsWriFileName("X.WRITE.TXT"));
  EXPECT_FALSE(textview::IsWriFileName("/a/brief.wri"));
  EXPECT_FALSE(textview::IsWriFileName("BRIEFWRI"));
}

}  // namespace

namespace {

// A stream that has sent some lines and is silent: not complete, nothing more to read
// until `arrived` is set, and a descriptor to wait on.
class SilentStream : public textview::TTextSource {
 public:
  explicit SilentStream(std::string bytes) : sent_(std::move(bytes)) {}
  std::uint64_t Size() const override { return sent_.Size(); }
  std::size_t ReadAt(std::uint64_t offset, std::span<char> into) override { return sent_.ReadAt(offset, into); }
  bool Refresh() override { return false; }
  bool Complete() const override { return ended; }
  int ArrivalDescriptor() const override { return 42; }
  bool ended = false;

 private:
  textview::TMemoryTextSource sent_;
};

}  // namespace

// Ctrl-G past what a silent stream has sent sleeps on its descriptor instead of asking it
// again and again.
TEST(TextLines, CountingPastASilentStreamWaitsOnItsDescriptor) {
  auto owned = std::make_unique<SilentStream>("eins\nzwei\n");
  SilentStream& stream = *owned;
  TTextLines lines(std::move(owned), TLineForm{}, 0);
  lines.Open();
  int asked = 0;
  std::vector<int> waitedOn;
  const bool counted = lines.CountTo(
      100, [&](std::uint64_t, std::uint64_t total) { return ++asked < 1000 && total == 0; },
      [&](int fd) {
        waitedOn.push_back(fd);
        stream.ended = waitedOn.size() == 2;
      });
  EXPECT_TRUE(counted);
  EXPECT_EQ(waitedOn, (std::vector<int>{42, 42}));
  EXPECT_LT(asked, 10);
  EXPECT_EQ(lines.Count(), 2u);
}

namespace {

// Bytes in memory that count what is read of them.
class CountedSource : public textview::TTextSource {
 public:
  explicit CountedSource(std::string bytes) : bytes_(std::move(bytes)) {}
  std::uint64_t Size() const override { return bytes_.Size(); }
  std::size_t ReadAt(std::uint64_t offset, std::span<char> into) override {
    const std::size_t got = bytes_.ReadAt(offset, into);
    read += got;
    return got;
  }
  bool Refresh() override { return false; }
  bool Complete() const override { return true; }
  std::uint64_t read = 0;

 private:
  textview::TMemoryTextSource bytes_;
};

}  // namespace

// The lines of a screen of a long text come of the bytes read for its first line, in
// either line form, not of a read for each.
TEST(TextLines, TheLinesOfAScreenAreReadOnce) {
  for (const std::string end : {"\n", "\r\n"}) {
    std::string text;
    for (int n = 0; n < 40000; ++n) text += "Zeile " + std::to_string(n) + end;
    auto owned = std::make_unique<CountedSource>(text);
    CountedSource& source = *owned;
    TTextLines lines(std::move(owned), TLineForm{}, 0);
    lines.Open();
    while (lines.CountSlice()) {
    }
    const std::uint64_t start = lines.Count() / 2;
    (void)lines.Line(start);
    const std::uint64_t before = source.read;
    for (std::uint64_t n = start + 1; n < start + 25; ++n) EXPECT_EQ(lines.Line(n), "Zeile " + std::to_string(n));
    EXPECT_LT(source.read - before, 64u * 1024) << "line end " << end.size();
  }
}
