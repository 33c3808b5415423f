#include "textview/TextFind.h"

#include <gtest/gtest.h>

#include "ViewDesk.h"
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
  FindInText(*first->Scroller, {"nirgends", false, false, false});
  EXPECT_EQ(d.messages, std::vector<std::string>{"Suchtext nicht gefunden!"});
  EXPECT_EQ(first->Scroller->Match, (TTextMatch{9, 9, 7})) << "the view stays";
  GoToLine(*first->Scroller, "50");
  EXPECT_EQ(first->Scroller->delta.y, 49);
  GoToLine(*first->Scroller, "101");
  GoToLine(*first->Scroller, "x");
  EXPECT_EQ(d.messages.size(), 3u);
  EXPECT_EQ(d.messages.back(), "Ungültige Zeilennummer!");
}

}  // namespace
