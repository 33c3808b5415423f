/*
 * Checks which cells of a text window are marked as matches, and which of them as the current one.
 * The first test asks MatchMarks directly for column ranges; the others run a search in a window
 * and read the colours back from the screen. There color 1 is plain text, color 2 the current
 * match and color 3 any other match in view. The search has to come before the screen is read,
 * since it sets both the current match and what the window marks.
 */
#include "textview/MatchMarks.h"

#include <gtest/gtest.h>

#include "ViewDesk.h"
#include "search/RegexMatcher.h"
#include "search/TextMatcher.h"
#include "textview/TextWindow.h"
#include "utf8/Codec.h"

using namespace tv;
using namespace textview;
using viewer_testing::ViewDesk;

namespace {

// "a<Tab>treffer Treffer": the tab takes columns 1 to 7, so the matches stand at columns
// 8 and 16 as shown, at characters 2 and 10 as kept.
TEST(MatchMarks, EveryMatchInTheColumnsShownTheCurrentApart) {
  ViewDesk d;
  auto* window = TProgram::deskTop->insert(std::make_unique<TTextWindow>(
      d.write("t.txt", "a\ttreffer Treffer\nkein Fund\nÄrger und ärger\n")));
  TTextLines& lines = *window->Scroller->Lines;
  // Without case, so that "treffer" and "Treffer" on the first line both count.
  const search::TTextMatcher plain(U"treffer", false);
  const auto regex = std::get<std::unique_ptr<search::TRegexMatcher>>(search::TRegexMatcher::Compile("ärg?", false));
  struct Case {
    const char* what;
    const search::TLineMatcher* matcher;
    std::uint64_t line;
    std::optional<TTextMatch> current;
    std::vector<TMatchMark> marks;
  };
  // The current match comes in stored characters, the marks in shown columns with the end left
  // out. Character 10 is shown at column 16, so a match of 7 gives 16 to 23. On the third line
  // "Ärger und " takes ten columns, hence 10 to 13 for the second "ärg".
  const Case cases[] = {
      {"both, the second current", &plain, 0, TTextMatch{0, 10, 7}, {{8, 15, false}, {16, 23, true}}},
      {"the current on another line", &plain, 0, TTextMatch{2, 0, 3}, {{8, 15, false}, {16, 23, false}}},
      {"a line without a match", &plain, 1, std::nullopt, {}},
      {"the current alone, without a matcher", nullptr, 0, TTextMatch{0, 2, 7}, {{8, 15, true}}},
      {"an expression's matches", regex.get(), 2, TTextMatch{2, 10, 3}, {{0, 3, false}, {10, 13, true}}},
  };
  for (const Case& c : cases) {
    // The shaped line must outlive the call below, which gets a bare pointer to it, or null where
    // there is no shaped form.
    const std::optional<TShapedLine> shaped = lines.Shaped(c.line, {0x1E, 0x1F});
    EXPECT_EQ(MatchMarks(c.matcher, lines, c.line, shaped ? &*shaped : nullptr, c.current), c.marks) << c.what;
  }
}

TEST(MatchMarks, TheWindowPaintsEveryMatchInView) {
  ViewDesk d;
  d.answerDialogs();
  auto* window = TProgram::deskTop->insert(
      std::make_unique<TTextWindow>(d.write("t.txt", "eins treffer zwei treffer\nnoch ein Treffer\n")));
  TTextScroller& s = *window->Scroller;
  FindInText(s, {"treffer", false, false, false});
  const TPoint origin = s.makeGlobal({0, 0});
  // Takes positions inside the text area and adds its origin on the screen. On the first line the
  // matches start at 5 and at 5 + 7 + 6 = 18, on the second at 9.
  const auto attrAt = [&](int x, int y) { return d.screen.attr(origin.x + x, origin.y + y); };
  d.screen.row(0);
  EXPECT_EQ(attrAt(5, 0), s.getColor(2)) << "the current match";
  EXPECT_EQ(attrAt(18, 0), s.getColor(3)) << "another on its line";
  EXPECT_EQ(attrAt(9, 1), s.getColor(3)) << "another below";
  EXPECT_EQ(attrAt(4, 0), s.getColor(1)) << "text between stays";
  EXPECT_NE(s.getColor(2), s.getColor(3));
}

// A line wrapped onto two rows beside the line numbers: its second match on the second
// row, marked where that row shows it.
TEST(MatchMarks, WrappedAndNumberedRowsAreMarkedWhereTheyShowTheMatch) {
  ViewDesk d;
  d.answerDialogs();
  auto* window = TProgram::deskTop->insert(std::make_unique<TTextWindow>(
      d.write("t.txt", "treffer " + std::string(90, '-') + " treffer\nzwei\n")));
  TTextScroller& s = *window->Scroller;
  // The line takes 8 + 90 + 1 + 7 = 106 columns, more than the 80 of the screen, so wrapping puts
  // its end on a second row.
  s.SetWrapping(true);
  s.SetNumbering(true);
  FindInText(s, {"treffer", false, false, false});
  const TPoint origin = s.makeGlobal({0, 0});
  const std::string second = d.screen.row(origin.y + 1);
  const std::size_t at = second.find("treffer");
  ASSERT_NE(at, std::string::npos) << second;
  // The place found is a byte offset, while the screen is asked by cell. Characters of several
  // bytes before the match would put it too far right, so the text before it is decoded and its
  // characters are counted.
  const int x = static_cast<int>(utf8::Decode(second.substr(0, at)).size());
  EXPECT_EQ(d.screen.attr(x, origin.y + 1), s.getColor(3)) << second;
  // The match covers x to x + 6. This last cell and the one before x catch a mark that is shifted,
  // too short or too long.
  EXPECT_EQ(d.screen.attr(x + 6, origin.y + 1), s.getColor(3));
  EXPECT_EQ(d.screen.attr(x - 1, origin.y + 1), s.getColor(1));
  const std::string first = d.screen.row(origin.y);
  const int y0 = static_cast<int>(utf8::Decode(first.substr(0, first.find("treffer"))).size());
  EXPECT_EQ(d.screen.attr(y0, origin.y), s.getColor(2)) << first;
}

// A line of 64 KiB or more with tabs and wide characters before its matches, in a text
// read whole and in one that is not: searched backward, the view shows the last match and
// the one before it, each marked on exactly the cells that show it, unwrapped and wrapped.
TEST(MatchMarks, OnAVeryLongLineTheMarksCoverTheCellsThatShowTheMatch) {
  std::string line;
  while (line.size() < 70000) line += "\t\xE4\xB8\xAD" "ab";
  // The two matches differ in their first letter, so the texts gathered below tell which one got
  // which color. The search ignores case and runs backward, so "treffer" becomes the current
  // match.
  line += "Treffer\t\xE4\xB8\xAD treffer\tende";
  std::string filler;
  while (filler.size() < (std::size_t{1} << 20)) filler += "kein Fund hier\n";
  for (const bool whole : {true, false}) {
    for (const bool wrapped : {false, true}) {
      SCOPED_TRACE(std::string(whole ? "read whole" : "not read whole") + (wrapped ? ", wrapped" : ""));
      ViewDesk d;
      d.answerDialogs();
      auto* window = TProgram::deskTop->insert(
          std::make_unique<TTextWindow>(d.write("t.txt", line + "\n" + (whole ? std::string("zwei\n") : filler))));
      TTextScroller& s = *window->Scroller;
      ASSERT_EQ(s.Lines->Whole(), whole);
      s.SetWrapping(wrapped);
      FindInText(s, {"treffer", false, true, false});
      ASSERT_TRUE(s.Match);
      std::u32string current, other;
      const TPoint origin = s.makeGlobal({0, 0});
      d.screen.row(0);
      // Every cell of the view is read, row by row. A marked cell too many or too few changes the
      // gathered text, and a match broken over two rows still reads as one word.
      for (int y = 0; y < s.size.y; ++y)
        for (int x = 0; x < s.size.x; ++x) {
          const std::uint8_t attr = d.screen.display().attrAt(origin.x + x, origin.y + y);
          const char32_t ch = d.screen.display().charAt(origin.x + x, origin.y + y);
          if (attr == s.getColor(2)) current += ch;
          if (attr == s.getColor(3)) other += ch;
        }
      EXPECT_EQ(current, U"treffer");
      EXPECT_EQ(other, U"Treffer");
    }
  }
}

}  // namespace
