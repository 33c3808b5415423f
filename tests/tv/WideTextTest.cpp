// Wide characters through the framework: two cells each, and never a half one, so that
// the columns after them stay where they belong.
#include <gtest/gtest.h>

#include "HeadlessApp.h"
#include "host/cells/CellMarks.h"
#include "host/cells/CellRow.h"
#include "tv/DrawBuffer.h"
#include "tv/FileInfoPane.h"
#include "tv/StaticText.h"
#include "tv/Window.h"
#include "utf8/Codec.h"

using namespace tv;
using testing_support::HeadlessScreen;

namespace {

// The cells as text: the rest of a wide character as '>', a mark after its character.
std::u32string Cells(std::span<const host::Cell> cells) {
  std::u32string text;
  for (const host::Cell& cell : cells) {
    text += cell.style & host::kWideRest ? U'>' : cell.ch;
    text += host::MarksOf(cell);
  }
  return text;
}

// Every wide character of the frame whole: its rest right after it, on its row.
void ExpectWholeWideCharacters(const std::vector<host::Cell>& frame, int cols) {
  for (std::size_t i = 0; i < frame.size(); ++i) {
    const std::span<const host::Cell> row(frame.data() + i / cols * cols, static_cast<std::size_t>(cols));
    const int x = static_cast<int>(i % cols);
    EXPECT_TRUE(!(frame[i].style & host::kWide) || host::IsWideStart(row, x)) << "start at " << x << "," << i / cols;
    EXPECT_TRUE(!(frame[i].style & host::kWideRest) || host::IsWideRest(row, x)) << "rest at " << x << "," << i / cols;
  }
}

TEST(WideText, DrawBufferKeepsColumnsAndCutsToBlanks) {
  struct Case {
    const char* name;
    int width, indent;
    std::u32string text;
    int maxWidth;
    std::u32string cells;
  };
  const Case cases[] = {
      {"wide and narrow", 12, 0, U"日本語ABC|", -1, U"日>本>語>ABC|--"},
      {"an emoji", 6, 0, U"A😀B|", -1, U"A😀>B|-"},
      {"cut by the end", 5, 0, U"日本語", -1, U"日>本> "},
      {"cut by the start", 5, -1, U"日本語", -1, U" 本>語>"},
      {"cut by the room", 6, 1, U"日本", 3, U"-日> --"},
      {"composed", 4, 0, U"e\u0301x", -1, U"éx--"},
      {"a mark kept", 4, 0, U"q\u0301x", -1, U"q\u0301x--"},
      {"a mark alone", 3, 0, U"\u0301a", -1, U"\uFFFDa-"},
      {"format characters left out", 4, 0, U"a\u200Db\uFE0F", -1, U"ab--"},
      {"private use and unassigned", 4, 0, U"\uE000\u0378", -1, U"\uFFFD\uFFFD--"},
  };
  for (const Case& c : cases) {
    TDrawBuffer b(c.width);
    b.moveChar(0, U'-', 0x07, c.width);
    b.moveStr(c.indent, c.text, 0x1E, c.maxWidth);
    EXPECT_EQ(Cells(b.cells()), c.cells) << c.name;
  }
}

TEST(WideText, OverwritingHalfAWideCharacterBlanksTheOtherHalf) {
  TDrawBuffer b(6);
  b.moveStr(0, U"日本語", 0x1E);
  b.moveChar(1, U'x', 0x1E, 1);
  b.putChar(4, U'y');
  EXPECT_EQ(Cells(b.cells()), U" x本>y ");
  EXPECT_EQ(CStrLen(std::u32string_view(U"~日~本")), 4);
}

// A window and its shadow over wide text: every column keeps its place.
TEST(WideText, WindowsAndShadowsOverWideText) {
  HeadlessScreen screen;
  auto app = testing_support::MakePlainApplication();
  auto back = std::make_unique<TWindow>(TRect(0, 0, 40, 6), "日本語ABC|", 1);
  back->insert(std::make_unique<TStaticText>(TRect(1, 1, 39, 3), "日本語ABC|\rA😀B|"));
  TProgram::deskTop->insert(std::move(back));
  const std::string before = screen.row(2);
  EXPECT_EQ(before.substr(0, before.find("|") + 1), "║日本語ABC|");
  auto front = std::make_unique<TWindow>(TRect(4, 3, 20, 8), "x", 2);  // its frame on column 4, inside 語
  TProgram::deskTop->insert(std::move(front));
  screen.row(0);
  const std::vector<host::Cell>& frame = screen.display().frame();
  ExpectWholeWideCharacters(frame, 80);
  EXPECT_EQ(screen.display().charAt(10, 2), U'|') << "the column after the wide text";
  EXPECT_EQ(screen.display().charAt(3, 2), U'本');
  EXPECT_NE(screen.row(1).find(" 日本語ABC| "), std::string::npos) << "the wide title centred";

  // A small window whose frame ends inside 本 and whose shadow ends inside 語.
  TProgram::deskTop->insert(std::make_unique<TWindow>(TRect(0, 0, 4, 2), "", 3));
  screen.row(0);
  ExpectWholeWideCharacters(screen.display().frame(), 80);
  for (int x = 4; x <= 6; ++x) EXPECT_EQ(screen.display().charAt(x, 2), U' ') << x;
  EXPECT_EQ(screen.attr(5, 2), 0x08);
  EXPECT_EQ(screen.display().charAt(10, 2), U'|');
}

TEST(WideText, TitlesAndPathsCutToTheirCells) {
  HeadlessScreen screen;
  auto app = testing_support::MakePlainApplication();
  TProgram::deskTop->insert(std::make_unique<TWindow>(TRect(0, 0, 21, 5), "日本語の長いタイトル", 0));
  const std::string top = screen.row(1);
  EXPECT_EQ(host::TextWidth(utf8::Decode(top.substr(0, top.find("░")))), 21) << top;
  ExpectWholeWideCharacters(screen.display().frame(), 80);

  const std::u32string path = PathText("/home/ユーザー/文書", 8);
  EXPECT_LE(host::TextWidth(path), 8);
  EXPECT_EQ(path, U"…ー/文書");
}

}  // namespace
