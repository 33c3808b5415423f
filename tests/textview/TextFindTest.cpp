/*
 * Checks searching and go-to in text windows, from the bytes of a file to the match and the view.
 * Most tests write a text, open a window over it and call FindInText, which leaves the match, the
 * request and the scroll position in the window's scroller. The next search starts from that
 * state, so the steps within a test depend on their order. Messages to the user are collected in
 * the desk and compared as well. Texts too long to be read whole take a path of their own through
 * blocks of bytes, and its results are compared with simpler searches over the lines.
 */
#include "textview/TextFind.h"

#include <gtest/gtest.h>

#include "ViewDesk.h"
#include "search/BlockSearch.h"
#include "search/CaseFold.h"
#include "utf8/Codec.h"
#include "search/RegexMatcher.h"
#include "textview/LineShaping.h"
#include "textview/MatchMarks.h"
#include "textview/ShownLineMatch.h"
#include "textview/TextPattern.h"
#include "textview/TextWindow.h"

using namespace tv;
using namespace textview;
using viewer_testing::ViewDesk;

namespace {

TEST(TextFind, TheViewMovesOnlyAsFarAsTheMatchNeeds) {
  struct Case {
    const char* name;
    TTextMatch match;
    TPoint delta, expected;
  };
  const TPoint size{78, 21}, limit{255, 16380};
  const Case cases[] = {
      {"already visible", {10, 5, 4}, {0, 0}, {0, 0}},
      {"on the last row: up one", {20, 5, 4}, {0, 0}, {0, 1}},
      {"far below", {9000, 5, 4}, {0, 0}, {0, 8981}},
      {"above", {5, 5, 4}, {0, 100}, {0, 5}},
      {"the file's last line may stand on the last row", {16379, 0, 4}, {0, 0}, {0, 16359}},
      {"right edge of a 255-character line", {3, 250, 5}, {0, 0}, {177, 0}},
      {"left of the view", {3, 10, 5}, {100, 0}, {10, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(DeltaToShow(c.match, c.delta, size, limit), c.expected) << c.name;
}

TEST(TextFind, EachWindowKeepsItsOwnSearchAndMatch) {
  ViewDesk d;
  d.answerDialogs();
  std::string text;
  for (int i = 1; i <= 100; ++i) text += "Zeile " + std::to_string(i) + (i % 10 == 0 ? " Treffer" : "") + "\n";
  auto* first = TProgram::deskTop->insert(std::make_unique<TTextWindow>(d.write("a.txt", text)));
  auto* second = TProgram::deskTop->insert(std::make_unique<TTextWindow>(d.write("b.txt", text)));
  FindInText(*first->Scroller, {"treffer", false, false, false});
  search::TSearchRequest again = *first->Scroller->LastSearch;
  again.fromMatch = true;
  FindInText(*first->Scroller, again);
  EXPECT_EQ(first->Scroller->Match, (TTextMatch{19, 9, 7})) << "the second hit: line 20";
  FindInText(*second->Scroller, {"Zeile 5", true, false, false});
  EXPECT_EQ(second->Scroller->Match, (TTextMatch{4, 0, 7}));
  EXPECT_EQ(first->Scroller->LastSearch->text, "treffer");
  FindInText(*first->Scroller, {"treffer", false, true, false, true});
  EXPECT_EQ(first->Scroller->Match, (TTextMatch{9, 9, 7})) << "backwards again";
  // A search that finds nothing reports it and leaves the match as it was.
  FindInText(*first->Scroller, {"nirgends", false, false, false});
  EXPECT_EQ(d.messages, std::vector<std::string>{"Suchtext nicht gefunden!"});
  EXPECT_EQ(first->Scroller->Match, (TTextMatch{9, 9, 7})) << "the view stays";
  GoToLine(*first->Scroller, "50");
  EXPECT_EQ(first->Scroller->delta.y, 49);
  // The text ends with a line end, which starts no further line, so 101 is refused like the "x"
  // below. With the failed search that makes three messages.
  GoToLine(*first->Scroller, "101");
  GoToLine(*first->Scroller, "x");
  EXPECT_EQ(d.messages.size(), 3u);
  EXPECT_EQ(d.messages.back(), "Ungültige Zeilennummer!");
}

// "Treffer" on lines 10, 100 and 200 (0-based 9, 99, 199): a new search never stops on the
// match marked in the view; one that is out of view is found again.
TEST(TextFind, ANewSearchPassesOverTheMarkedMatch) {
  ViewDesk d;
  d.answerDialogs();
  std::string text;
  for (int i = 1; i <= 300; ++i) text += "Zeile " + std::to_string(i) + (i % 100 == 0 || i == 10 ? " Treffer" : "") + "\n";
  auto* window = TProgram::deskTop->insert(std::make_unique<TTextWindow>(d.write("a.txt", text)));
  TTextScroller& s = *window->Scroller;
  struct Step {
    const char* what;
    int top;  // the view's top line before the search, -1 to leave it
    bool backwards, fromMatch;
    std::uint64_t line;
  };
  const Step steps[] = {
      {"F7", -1, false, false, 9},
      {"Shift-F7", -1, false, true, 99},
      {"F7 backward from the bottom passes over the marked match", -1, true, false, 9},
      {"F7 forward from the top passes over it too", -1, false, false, 99},
      {"the marked match out of view is found", 60, false, false, 99},
      {"... backward too", 100, true, false, 99},
  };
  for (const Step& step : steps) {
    if (step.top >= 0) s.scrollTo(0, step.top);
    search::TSearchRequest request{"treffer", false, step.backwards, false};
    request.fromMatch = step.fromMatch;
    FindInText(s, request);
    // Stops at the first step without a match, as the steps after it would start from the wrong
    // place.
    ASSERT_TRUE(s.Match) << step.what;
    EXPECT_EQ(s.Match->line, step.line) << step.what;
  }
  EXPECT_TRUE(d.messages.empty());
}

}  // namespace

namespace {

// A text longer than what is read whole: searched in blocks of bytes, each candidate
// checked on its line, and lines counted as far as the search and go-to need.
TEST(TextFind, ALongTextIsSearchedAndCountedAsFarAsNeeded) {
  ViewDesk d;
  d.answerDialogs();
  std::string text = "UTF-8: ä\n";  // decides for the whole text
  for (int i = 2; i <= 100000; ++i)
    text += "Zeile " + std::to_string(i) + (i == 95555 ? " Grüße vom TREFFER" : i == 300 ? " treffer" : " ........") + "\n";
  auto* window = TProgram::deskTop->insert(std::make_unique<TTextWindow>(d.write("lang.txt", text)));
  TTextScroller& s = *window->Scroller;
  ASSERT_FALSE(s.Lines->Whole());
  FindInText(s, {"treffer", false, false, false});
  EXPECT_EQ(s.Match, (TTextMatch{299, 10, 7}));
  FindInText(s, {"treffer", false, false, false, true});
  EXPECT_EQ(s.Match, (TTextMatch{95554, 22, 7})) << "past the lines counted when it opened";
  // The match stands on the last row but one, the same rule DeltaToShow keeps for a match below
  // the view.
  EXPECT_EQ(s.delta.y, 95554 - (s.size.y - 2));
  // ß does not match SS, so this one fails and leaves the view alone. The next search starts at
  // the top of that view and finds "Grüße" at column 12, left of the marked "TREFFER" on the same
  // line.
  FindInText(s, {"GRÜSSE", false, false, false});
  FindInText(s, {"grüße", false, false, false});
  EXPECT_EQ(s.Match, (TTextMatch{95554, 12, 5})) << "a UTF-8 text in another case";
  FindInText(s, {"Zeile 299 ", true, true, false, true});
  EXPECT_EQ(s.Match, (TTextMatch{298, 0, 10})) << "backward, before the match";
  // With case neither "treffer" nor "TREFFER" fits, which gives the second message.
  FindInText(s, {"Treffer", true, false, false, true});
  EXPECT_EQ(d.messages, (std::vector<std::string>{"Suchtext nicht gefunden!", "Suchtext nicht gefunden!"}))
      << "no wrap; GRÜSSE is not in the text";
  GoToLine(s, "99999");
  // Index 99998 cannot be the top row, as the view would reach past the 100000 lines, so it stops
  // where the last line stands on the last row.
  EXPECT_EQ(s.delta.y, 100000 - s.size.y);
  GoToLine(s, "100001");
  EXPECT_EQ(d.messages.back(), "Ungültige Zeilennummer!");
}

// A text over the size read whole, searched in blocks without case: every spelling of a
// word is found where a plain search over the folded lines finds it, in either direction.
TEST(TextFind, ALongTextWithoutCaseFindsEverySpelling) {
  ViewDesk d;
  d.answerDialogs();
  const std::vector<std::string> words = {"ÄöÜß", "Straße", "STRASSE", "ПРивет", "ΟΔΌΣ", "5 Kelvin", "ſtill"};
  std::vector<std::string> lines = {"UTF-8 ä"};
  // Every 12000th line gets the next word: 12000 has "Straße", 24000 "STRASSE", and 84000 comes
  // round to "ÄöÜß" again. The last line holds that word too, so searching forward and backward
  // must give different lines for it.
  for (int i = 1; i < 90000; ++i)
    lines.push_back("Zeile " + std::to_string(i) + (i % 12000 == 0 ? " mit " + words[(i / 12000) % words.size()] : " ........"));
  lines.push_back("letzte ÄöÜß");
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  ASSERT_GT(text.size(), TTextLines::kWholeText);
  auto* window = TProgram::deskTop->insert(std::make_unique<TTextWindow>(d.write("lang.txt", text)));
  TTextScroller& s = *window->Scroller;
  ASSERT_FALSE(s.Lines->Whole());
  // The lines are counted to the end first, as the backward searches below start from the bottom,
  // which is known only once the limit holds the full count.
  ASSERT_TRUE(s.Lines->CountTo(lines.size(), [](std::uint64_t, std::uint64_t) { return true; }));
  s.UpdateLimits();
  // The model: the first (or last) line whose folded characters hold the folded word.
  const auto model = [&](const std::string& word, bool backwards) -> std::optional<TTextMatch> {
    // Text and word go through the same folding, so the model decides which spellings belong
    // together and the block search has to agree, also where nothing is found.
    const std::u32string wanted = search::FoldCase(utf8::Decode(word));
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::size_t n = backwards ? lines.size() - 1 - i : i;
      // The position among the characters serves as the column, since these lines have no tabs or
      // wide characters. Taking the first place in a line is right backward too, as no line holds
      // a sought word twice.
      const std::size_t at = search::FoldCase(utf8::Decode(lines[n])).find(wanted);
      if (at != std::u32string::npos) return TTextMatch{n, at, wanted.size()};
    }
    return std::nullopt;
  };
  const char* const spellings[] = {"äöüß", "ÄÖÜß", "äÖüß", "ÄÖÜẞ", "strasse", "STRAẞE", "sTRAßE", "привет",
                                   "ПРИВЕТ", "οδόσ", "οδός", "5 kelvin", "5 KELVIN", "STILL", "zeile 47"};
  for (const char* spelling : spellings) {
    for (const bool backwards : {false, true}) {
      // A match still marked in view would be passed over by the next spelling of the same word,
      // so each search starts without one.
      s.Match.reset();
      s.scrollTo(0, backwards ? s.limit.y - s.size.y : 0);
      EXPECT_EQ(NextTextMatch(s, {spelling, false, backwards, false}), model(spelling, backwards))
          << spelling << (backwards ? " backward" : "");
    }
  }
}

// A line longer than what a long text keeps of it is searched to its end, in either
// direction: each match in the column where the line, shaped a piece at a time, shows it.
TEST(TextFind, ALineLongerThanItsKeptPartIsSearchedWhole) {
  ViewDesk d;
  d.answerDialogs();
  // Bytes into the line; the last two side by side.
  const std::vector<std::size_t> places = {100, 1500000, 2600000, 2600000};
  const char* const spellings[] = {"treffer", "Treffer", "TREFFER", "treffer"};
  std::string line;
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < places.size(); ++i) {
    while (line.size() < places[i]) line += "ab\tcü漢 ";
    // The filler is 10 bytes long, so the words start at bytes 100, 1500007, 2600004 and 2600011.
    // The fourth follows the third directly, because the line is already past 2600000 when its
    // turn comes.
    starts.push_back(line.size());
    line += spellings[i];
  }
  while (line.size() < 3000000) line += "ab\tcü漢 ";
  const std::string text = "UTF-8: ä\n" + line + "\nletzte Zeile\n";
  auto* window = TProgram::deskTop->insert(std::make_unique<TTextWindow>(d.write("lang.txt", text)));
  TTextScroller& s = *window->Scroller;
  ASSERT_FALSE(s.Lines->Whole());
  ASSERT_GT(line.size(), s.Lines->Line(1).size()) << "only a part of the line is kept";
  std::vector<TTextMatch> matches;
  // The column is the width of the whole line before the match. It has to be measured from the
  // line's start, since the width of a tab depends on the column where it stands.
  for (const std::size_t at : starts) matches.push_back({1, ShownWidth(line.substr(0, at), true, true), 7});
  FindInText(s, {"treffer", false});
  EXPECT_EQ(s.Match, matches[0]);
  FindInText(s, {"treffer", false, false, false, true});
  EXPECT_EQ(s.Match, matches[1]) << "past the kept part";
  ASSERT_TRUE(s.Match);
  EXPECT_LE(static_cast<std::size_t>(s.delta.x), s.Match->column) << "scrolled to show it";
  EXPECT_GE(static_cast<std::size_t>(s.delta.x + s.size.x), s.Match->column + s.Match->length);
  const std::size_t first = matches[0].column, second = matches[1].column;
  // No shaped line is handed over here, so the marks must come from the matcher and the kept lines
  // alone. The matcher is the one the last search left in the scroller.
  EXPECT_EQ(MatchMarks(s.Marker.get(), *s.Lines, 1, nullptr, s.Match),
            (std::vector<TMatchMark>{{first, first + 7, false}, {second, second + 7, true}}))
      << "marked where shown, the one in the kept part too";
  // The third and fourth words touch, so a search that went on even one character behind the end
  // of a match would miss the fourth.
  for (const std::size_t i : {2, 3}) {
    FindInText(s, {"treffer", false, false, false, true});
    EXPECT_EQ(s.Match, matches[i]) << i;
  }
  for (const std::size_t i : {2, 1}) {
    FindInText(s, {"treffer", false, true, false, true});
    EXPECT_EQ(s.Match, matches[i]) << i << " backward";
  }
  FindInText(s, {"TrEFFer", false, true, false, true});
  EXPECT_EQ(s.Match, matches[0]) << "backward, into the kept part";
  // Back at the top, and with case, the search must pass the first two words, which are spelled
  // otherwise, and stop at the third.
  s.scrollTo(0, 0);
  FindInText(s, {"TREFFER", true});
  EXPECT_EQ(s.Match, matches[2]) << "with case, from the top";
  FindInText(s, {"Zeile", true, false, false, true});
  EXPECT_EQ(s.Match, (TTextMatch{2, 7, 5})) << "on past the long line";
  // "Treffer" stands only before the current match, and a search does not wrap round to the start,
  // so it reports nothing found.
  FindInText(s, {"Treffer", true, false, false, true});
  EXPECT_EQ(d.messages, std::vector<std::string>{"Suchtext nicht gefunden!"});
}

// Builds a request for a regular expression. The flag is set by name, the members left out keep
// their defaults, and so the search is a new one and not one from the current match.
search::TSearchRequest Regex(std::string text, bool caseSensitive = false, bool backwards = false) {
  search::TSearchRequest request{std::move(text), caseSensitive, backwards};
  request.regex = true;
  return request;
}

TEST(TextFind, RegularExpressionsMatchTheLinesAsShown) {
  ViewDesk d;
  d.answerDialogs();
  auto* window = TProgram::deskTop->insert(std::make_unique<TTextWindow>(
      d.write("kurz.txt", "Zeile eins\nFEHLER 404 in Modul Ärger\nFehler 7 in modul ärger\n")));
  TTextScroller& s = *window->Scroller;
  FindInText(s, Regex("fehler [0-9]+ in modul ä"));
  // The length counts characters, not bytes: "FEHLER 404 in Modul Ä" has 21, the Ä being one of
  // them.
  EXPECT_EQ(s.Match, (TTextMatch{1, 0, 21})) << "without case, umlauts too";
  FindInText(s, Regex("Fehler \\d+ in modul ä", true));
  EXPECT_EQ(s.Match, (TTextMatch{2, 0, 19})) << "with case";
  FindInText(s, Regex("Modul (Ä"));
  // The expression has eight characters, so 9 names the place just behind it, where the
  // parenthesis should have been closed.
  EXPECT_EQ(d.messages, std::vector<std::string>{"Ungültiger regulärer Ausdruck an Zeichen 9: missing closing parenthesis"});
  EXPECT_EQ(s.Match, (TTextMatch{2, 0, 19})) << "the view stays";
}

// Over a text larger than what is read whole: a prefilter on the characters every match
// holds, or line by line where an expression has none.
TEST(TextFind, RegularExpressionsOverALongText) {
  ViewDesk d;
  d.answerDialogs();
  std::string text = "UTF-8: ä\n";
  for (int i = 2; i <= 100000; ++i) text += "Zeile " + std::to_string(i) + "\n";
  // "ZZ" across the end of the search's first block.
  const std::size_t seam = search::kSearchBlockBytes - 1 - text.find('\n', search::kSearchBlockBytes - 40);
  // The dashes go in before that line end and push it onto the block's last byte. The next insert
  // puts "ZZ12Qq " there instead, so one Z is the last byte of the first block and the other the
  // first byte of the second.
  text.insert(search::kSearchBlockBytes - 1 - seam, std::string(seam, '-'));
  text.insert(search::kSearchBlockBytes - 1, "ZZ12Qq ");
  auto* window = TProgram::deskTop->insert(std::make_unique<TTextWindow>(d.write("lang.txt", text)));
  TTextScroller& s = *window->Scroller;
  ASSERT_FALSE(s.Lines->Whole());
  // The line ends within the first block are those of the lines before the seam, so their number
  // is the index of the line that holds "ZZ".
  const std::uint64_t seamLine = static_cast<std::uint64_t>(std::count(text.begin(), text.begin() + search::kSearchBlockBytes, '\n'));
  s.Lines->ReadEnd(30);
  s.UpdateLimits();
  ASSERT_FALSE(s.Lines->Counted()) << "the end read back, the lines before it not yet counted";
  s.scrollTo(0, 0);
  FindInText(s, Regex("^Zeile 9{4}$"));
  // Four nines up to the end of the line fit only "Zeile 9999", at index 9998.
  EXPECT_EQ(s.Match, (TTextMatch{9998, 0, 10})) << "no literal on the top level: line by line";
  s.scrollTo(0, 0);
  FindInText(s, Regex("zz[0-9]+qq"));
  ASSERT_TRUE(s.Match);
  EXPECT_EQ(s.Match->line, seamLine);
  EXPECT_EQ(s.Match->length, 6u);
  s.scrollTo(0, 0);
  s.Match.reset();
  FindInText(s, Regex("gibt es nicht|z{2}1[0-9]q"));
  ASSERT_TRUE(s.Match) << "a prefilter on the runs of both alternatives";
  // Only the second alternative is in the text. It ends at the first q and takes "ZZ12Q", hence 5
  // where the expression before took 6.
  EXPECT_EQ(s.Match->line, seamLine);
  EXPECT_EQ(s.Match->length, 5u);
  FindInText(s, Regex("^\\w+ 4(2|3)$", true, true));
  EXPECT_EQ(s.Match, (TTextMatch{42, 0, 8})) << "backward: Zeile 43";
  FindInText(s, Regex("zz[0-9]+qq", true));
  EXPECT_EQ(d.messages, std::vector<std::string>{"Suchtext nicht gefunden!"});
}

// Line by line over a long text, plain lines are matched from blocks of its bytes: the
// same matches as each line's shown form gives, in Linux and in DOS form (whose lines
// are cut at 255 characters).
TEST(TextFind, AnExpressionLineByLineFindsWhatTheShownLinesHold) {
  ViewDesk d;
  d.answerDialogs();
  // Lines whose shown form may differ from their bytes: tabs, letters beyond ASCII, a control
  // character. The one with "QQQ" has 300 characters, so in DOS form its end lies past the cut at
  // 255 and "Q{3}$" must not find it there.
  const std::vector<std::string> odd = {"a\tb 12", "ÄÖ 34", "x\x01y 56", "plain 78", std::string(297, 'p') + "QQQ",
                                        "Tab\there", "last 90"};
  for (const std::string end : {"\n", "\r\n"}) {
    std::string text = "Zeile 1" + end;
    for (int i = 2; text.size() < 3 * TTextLines::kWholeText; ++i)
      text += (i % 9000 == 0 ? odd[(i / 9000) % odd.size()] : "Zeile " + std::to_string(i)) + end;
    auto* window = TProgram::deskTop->insert(std::make_unique<TTextWindow>(d.write("odd.txt", text)));
    TTextScroller& s = *window->Scroller;
    ASSERT_FALSE(s.Lines->Whole());
    ASSERT_TRUE(s.Lines->CountTo(UINT64_MAX, [](std::uint64_t, std::uint64_t) { return true; }));
    for (const char* pattern : {"\\d\\d$", "b \\d", "Ö \\d", "x.y", "^\\w+ 78", "Q{3}$", "b\\sh", "t\\th"}) {
      search::TSearchRequest request{pattern, true, false};
      request.regex = true;
      const auto matcher = std::get<std::unique_ptr<search::TRegexMatcher>>(search::TRegexMatcher::Compile(pattern, true));
      std::optional<TTextMatch> expected;
      // The expected match comes from asking each line's shown form in turn up to the first hit.
      // It stays empty if no line fits, and then the search has to find nothing as well.
      for (std::uint64_t n = 0; n < s.Lines->Count() && !expected; ++n)
        if (const auto at = FindInShownLine(*matcher, *s.Lines, n, 0, false)) expected = TTextMatch{n, at->column, at->length};
      s.Match.reset();
      s.scrollTo(0, 0);
      EXPECT_EQ(NextTextMatch(s, request), expected) << pattern << (end == "\n" ? " (Linux form)" : " (DOS form)");
    }
    // The next round writes the same file with other line ends, so the window over it is closed
    // first.
    window->close();
  }
}

// Each form is a pass over every block of a long text; without case each position takes
// every spelling, and the run sought is the longest whose spellings share their length.
TEST(TextPattern, ARunOfTheTextInEverySpelling) {
  struct Case {
    std::u32string text;
    bool caseSensitive, utf8;
    std::vector<std::string> forms, masks;
    std::size_t cellsBefore;
  };
  const std::string exact(6, '\0');
  // A mask holds the bits in which a byte of the text may differ from the form: 20h lets E stand
  // for e too. Ü and ü are C3 9C and C3 BC in UTF-8, which again differ by 20h, but 9A and 81 in
  // CP437, which differ by 1Bh. "Grüße" is cut to "Grü" because ß takes two bytes and ẞ three.
  // Without case, forms in both encodings are expected even for a UTF-8 text. CP437 has no €, so
  // there is no form at all.
  const std::vector<Case> cases = {
      {U"Absent", true, true, {"Absent"}, {exact}, 0},
      {U"Absent", false, true, {"ENT"}, {"   "}, 3},  // s has a spelling of two bytes (ſ); a mask of 20h
      {U"Grüße", true, false, {"Gr\x81\xE1" "e"}, {std::string(5, '\0')}, 0},
      {U"Grüße", false, true, {"GR\xC3\x9C", "GR\x81"}, {std::string("  \0 ", 4), "  \x1B"}, 0},
      {U"ß", false, true, {"\xC3\x9F", "\xE1\xBA\x9E", "\xE1"}, {std::string(2, '\0'), std::string(3, '\0'), std::string(1, '\0')}, 0},
      {U"€", false, false, {}, {}, 0},
  };
  for (const Case& c : cases) {
    const TTextBytePattern pattern = BytePatternFor(c.text, c.caseSensitive, c.utf8);
    EXPECT_EQ(pattern.bytes.forms, c.forms) << c.forms.size();
    // Masks go with forms by index and must have the same length, one mask byte for each byte of
    // the form.
    EXPECT_EQ(pattern.bytes.masks, c.masks) << c.forms.size();
    // The cells of the text before the run sought, by which a hit lies behind the start of the
    // match: "ent" stands three cells into "Absent".
    EXPECT_EQ(pattern.cellsBefore, c.cellsBefore) << c.forms.size();
  }
}

}  // namespace
