// Where a search in a hex window starts, how it ends, and go-to.
#include "hexview/HexFind.h"
#include "hexview/HexMarks.h"
#include "hexview/HexScroller.h"

#include <gtest/gtest.h>

#include "HexDesk.h"
#include "host/dos/Limits.h"
#include "search/SearchCommands.h"
#include "search/SearchState.h"
#include "search/SearchState.h"
#include "search/Searchable.h"
#include "tv/Keys.h"
#include "tv/ScrollBar.h"

using namespace tv;
using namespace hexview;
using hex_testing::HexDesk;
using search::TSearchRequest;
using viewer_testing::StartOf;

namespace {

constexpr const char* kNotFound = "Suchtext nicht gefunden!";

// The tests rely on these requests ignoring case: "wort" has to find "Wort", and "grenze" has to
// find "GRENZE".
TSearchRequest Request(std::string text, bool backwards, bool fromMatch) {
  TSearchRequest request{std::move(text), false, backwards, false};
  request.fromMatch = fromMatch;
  return request;
}

// "Wort" at 0x10, 0x400 and 0x800 of 4 KB; a view of 21 rows shows 336 bytes.
struct ThreeWords : HexDesk {
  ThreeWords() {
    std::string bytes(4096, '.');
    for (const std::size_t at : {0x10, 0x400, 0x800}) bytes.replace(at, 4, "Wort");
    s = scrollerOf(open(write("w.bin", bytes)));
    answerDialogs();
  }
  // Owned by its window on the desktop, so it must not be deleted here.
  THexScroller* s = nullptr;
};

// The steps share one view and run in order: each starts from the match and top row the step
// before left, so inserting or moving a step changes what the later ones expect.
TEST(HexFind, ANewSearchStartsAtTheViewAndSearchingOnAtTheMatchNeverRound) {
  ThreeWords d;
  struct Step {
    const char* what;
    std::int64_t showAt;  // the view's top row before the search, -1 to leave it
    bool backwards, fromMatch;
    std::optional<std::int64_t> match;  // nothing: "Suchtext nicht gefunden!"
    std::int64_t top;
  };
  // The view moves only for a match it does not show. From top 0 it covers 0 to 0x14F, so the
  // match at 0x10 leaves the top at 0, while the one at 0x400 becomes the new top row.
  const Step steps[] = {
      {"F7 at the top", -1, false, false, 0x10, 0},
      {"Shift-F7: the next one, brought to the top", -1, false, true, 0x400, 0x400},
      {"F7 again passes over the match marked at the top of the view", -1, false, false, 0x800, 0x800},
      {"Shift-F7 past the last: no wrap", -1, false, true, std::nullopt, 0x800},
      {"backward F7 passes over the marked match too", -1, true, false, 0x400, 0x400},
      {"backward Shift-F7: before the match", -1, true, true, 0x10, 0x10},
      {"backward Shift-F7 before the first: no wrap", -1, true, true, std::nullopt, 0x10},
      {"F7 after scrolling away finds the first below the top", 0x500, false, false, 0x800, 0x800},
      {"backward F7 from a view that shows none", 0x600, true, false, 0x400, 0x400},
      {"forward F7 at the top row of the file", 0, false, false, 0x10, 0},
  };
  for (const Step& step : steps) {
    if (step.showAt >= 0) d.s->ShowAtTop(step.showAt);
    d.messages.clear();
    // Taken after the view was moved and before the search, so that a failed search is held to the
    // match it started with.
    const std::optional<THexMatch> before = d.s->Match;
    FindInHex(*d.s, Request("wort", step.backwards, step.fromMatch));
    if (step.match) {
      EXPECT_EQ(d.s->Match, (THexMatch{*step.match, 4})) << step.what;
      EXPECT_TRUE(d.messages.empty()) << step.what;
    } else {
      EXPECT_EQ(d.s->Match, before) << step.what;
      EXPECT_EQ(d.messages, std::vector<std::string>{kNotFound}) << step.what;
    }
    EXPECT_EQ(d.s->TopPos, step.top) << step.what;
  }
}

// Records what the search commands ask for.
struct RecordingTarget : search::TSearchable {
  void Find(const TSearchRequest& request) override {
    found.push_back(request);
    // Kept as the previous search, which is what lets a second cmSearchAgain go on from the match
    // instead of asking in the dialog again.
    previous = request;
  }
  const std::optional<TSearchRequest>& PreviousSearch() const override { return previous; }
  void RememberSearch(const TSearchRequest& request) override { previous = request; }
  void GoTo(std::string_view) override {}
  std::vector<TSearchRequest> found;
  std::optional<TSearchRequest> previous;
};

TEST(HexFind, F7IsANewSearchAndShiftF7GoesOnFromTheMatch) {
  HexDesk d;
  d.answerDialogs();  // Enter: the dialog's last text
  // The text the dialog offers: the target has no previous search yet, so the first cmSearchAgain
  // opens the dialog, and Enter accepts "MZ".
  search::State().LastSearchOf(search::WindowKind::Hex) = Request("MZ", false, false);
  RecordingTarget target;
  ASSERT_TRUE(search::HandleSearchCommand(search::cmSearchAgain, search::WindowKind::Hex, target));
  ASSERT_TRUE(search::HandleSearchCommand(search::cmSearchAgain, search::WindowKind::Hex, target));
  ASSERT_TRUE(search::HandleSearchCommand(search::cmSearch, search::WindowKind::Hex, target));
  ASSERT_EQ(target.found.size(), 3u);
  EXPECT_FALSE(target.found[0].fromMatch) << "without a previous search: the dialog";
  EXPECT_EQ(target.found[0].text, "MZ");
  EXPECT_TRUE(target.found[1].fromMatch);
  EXPECT_FALSE(target.found[2].fromMatch);
  // Going on from the match belongs to a single request. If the flag stayed in the state shared by
  // hex windows, the next search from the dialog would not start anew.
  EXPECT_FALSE(search::State().LastSearchOf(search::WindowKind::Hex).fromMatch);
}

TEST(HexFind, EscStopsALongSearchAndTheViewStays) {
  HexDesk d;
  d.answerDialogs();
  // 9 << 20 is 0x900000 bytes, so the word written 8 bytes before the end stands at 0x8FFFF8, in
  // the file's last row, 0x8FFFF0. A search from 0x1000 has almost the whole file to read before
  // it gets there.
  std::string bytes(9 << 20, '\0');
  bytes.replace(bytes.size() - 8, 6, "GRENZE");
  const host::dos::ScopedLimits none(host::dos::Limits::none);
  THexScroller* s = d.scrollerOf(d.open(d.write("gross.bin", bytes)));
  ASSERT_NE(s, nullptr);
  s->ShowAtTop(0x1000);
  // Queued beforehand because FindInHex returns only when the search is over. The first search
  // uses the key up, so the same request can run to its end below.
  d.screen.key(kbEsc);
  FindInHex(*s, Request("grenze", false, false));
  EXPECT_FALSE(s->Match);
  EXPECT_EQ(s->TopPos, 0x1000);
  // A stopped search is silent, unlike one that reaches the end without a match.
  EXPECT_TRUE(d.messages.empty());
  FindInHex(*s, Request("grenze", false, false));
  EXPECT_EQ(s->Match, (THexMatch{static_cast<std::int64_t>(bytes.size() - 8), 6}));
  EXPECT_EQ(StartOf(d.dumpRows(s).back(), "8FFFF0  "), "8FFFF0  ");
}

TEST(HexFind, GoToTakesHexOffsetsInsideTheFile) {
  ThreeWords d;
  for (const char* typed : {"400", "0x400", "$400", "400h", "0X400"}) {
    // Back to the top first, so that each spelling has to move the view itself.
    d.s->ShowAtTop(0);
    d.s->GoTo(typed);
    EXPECT_EQ(d.s->TopPos, 0x400) << typed;
    // Go-to marks the one byte at the offset as the match, so a following search can go on from
    // there.
    EXPECT_EQ(d.s->Match, (THexMatch{0x400, 1})) << typed;
  }
  // The file has 0x1000 bytes, so FFF is the last valid offset and 1000 the first one past the
  // end. The others have no digits, a sign or a letter that is not a hex digit.
  for (const char* typed : {"1000", "", "4G", "-1", "0x"}) {
    d.messages.clear();
    d.s->GoTo(typed);
    EXPECT_EQ(d.messages, std::vector<std::string>{"Ungültige Position!"}) << typed;
  }
}

}  // namespace

namespace {

// The last argument is the file offset of the first byte and is added to each index: WORT at index
// 1 is reported as 0x101 for a base of 0x100. Matches that touch, as at 6 and 10, are both
// reported, and with several forms the places of all of them come in one list.
TEST(HexMarks, EveryPlaceWhereAFormStands) {
  const std::string bytes = "xWORTxwortwort\x81";
  const auto span = std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  const std::vector<THexMatch> caseless = {{0x101, 4}, {0x106, 4}, {0x10A, 4}};
  EXPECT_EQ(MatchesInBytes({{"wort"}, true}, span, 0x100), caseless);
  EXPECT_EQ(MatchesInBytes({{"WORT"}, false}, span, 0), (std::vector<THexMatch>{{1, 4}}));
  EXPECT_EQ(MatchesInBytes({{"tw", "\x81"}, false}, span, 0), (std::vector<THexMatch>{{9, 2}, {14, 1}}));
  EXPECT_EQ(MatchesInBytes({{"oo"}, false}, span, 0), std::vector<THexMatch>{});
}

// "Wort" at 10h and 30h: both in view, the first current.
TEST(HexMarks, TheViewMarksEveryMatchTheCurrentApart) {
  HexDesk d;
  std::string bytes(4096, '.');
  for (const std::size_t at : {0x10, 0x30}) bytes.replace(at, 4, "Wort");
  THexScroller* s = HexDesk::scrollerOf(d.open(d.write("w.bin", bytes)));
  d.answerDialogs();
  FindInHex(*s, Request("wort", false, false));
  d.screen.row(0);
  // Finds the screen attribute of a file offset, in the hex digits or in the character column. The
  // row is counted from offset 0, so this holds only while the view's top is 0, as it is here: the
  // first match is already in view. With 16 bytes to a row, 0x13 is row 1, byte 3.
  const auto attrAt = [&](std::int64_t offset, bool characters) {
    const int j = static_cast<int>(offset % kHexRowBytes);
    const int x = characters ? HexCharColumn(j, s->OffsetDigits) : HexDigitsColumn(j, s->OffsetDigits);
    const TPoint at = s->makeGlobal({x, static_cast<int>(offset / kHexRowBytes)});
    return d.screen.attr(at.x, at.y);
  };
  // Colour 2 is the current match, 3 the other matches and 1 plain bytes. The first and last byte
  // of a word are probed, in different columns, to show that the mark covers its whole length in
  // both.
  EXPECT_EQ(attrAt(0x10, false), s->getColor(2));
  EXPECT_EQ(attrAt(0x13, true), s->getColor(2));
  EXPECT_EQ(attrAt(0x30, false), s->getColor(3));
  EXPECT_EQ(attrAt(0x33, true), s->getColor(3));
  // The first byte after the second word: the mark has to end after 4 bytes.
  EXPECT_EQ(attrAt(0x34, true), s->getColor(1));
}

}  // namespace
