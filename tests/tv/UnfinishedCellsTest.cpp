#include <gtest/gtest.h>

#include "FramesDisplay.h"
#include "HeadlessApp.h"
#include "tv/DrawBuffer.h"
#include "tv/Program.h"
#include "tv/Screen.h"
#include "tv/View.h"

using namespace tv;
using testing_support::FramesDisplay;
using testing_support::HeadlessScreen;

namespace {

// A view that draws `ch`.
class TFilled : public TView {
 public:
  TFilled(const TRect& bounds, char32_t ch) : TView(bounds), ch(ch) {}
  void draw() override {
    TDrawBuffer b(size.x);
    b.moveChar(0, ch, 0x07, size.x);
    for (int y = 0; y < size.y; ++y) writeLine(0, y, size.x, 1, b);
  }
  char32_t ch;
};

struct FramesDesk {
  FramesDesk() { TScreen::attach(&display, &screen.input()); }
  HeadlessScreen screen;
  FramesDisplay display;
  std::unique_ptr<TApplication> app = testing_support::MakePlainApplication();
};

// One paint, one frame: the cells of a view not final stay as the display showed them,
// every other cell is sent as drawn; once the view is final, the next paint sends it.
TEST(UnfinishedCells, APaintLeavesThemAsTheDisplayShowsThemUntilTheyAreFinal) {
  FramesDesk d;
  d.app->paint();
  TProgram::deskTop->insert(std::make_unique<TFilled>(TRect(10, 5, 19, 8), U'o'));
  auto* edge = TProgram::deskTop->insert(std::make_unique<TFilled>(TRect(19, 5, 20, 8), U'o'));
  edge->setState(sfUnfinished, true);
  const std::size_t before = d.display.frames.size();
  d.app->paint();
  ASSERT_EQ(d.display.frames.size(), before + 1);
  const TPoint origin = edge->makeGlobal({0, 0});
  for (int y = 0; y < 3; ++y) {
    EXPECT_EQ(d.display.at(before, origin.x - 9, origin.y + y), U'o');
    EXPECT_EQ(d.display.at(before, origin.x, origin.y + y), d.display.at(before - 1, origin.x, origin.y + y));
  }
  edge->ch = U'F';
  edge->setState(sfUnfinished, false);
  d.app->paint();
  ASSERT_EQ(d.display.frames.size(), before + 2);
  for (int y = 0; y < 3; ++y) EXPECT_EQ(d.display.at(before + 1, origin.x, origin.y + y), U'F');
}

// A view hidden keeps nothing back, however it is marked.
TEST(UnfinishedCells, AHiddenViewKeepsNothing) {
  FramesDesk d;
  d.app->paint();
  auto* hidden = TProgram::deskTop->insert(std::make_unique<TFilled>(TRect(10, 5, 20, 8), U'o'));
  hidden->setState(sfUnfinished, true);
  hidden->hide();
  TProgram::deskTop->insert(std::make_unique<TFilled>(TRect(10, 5, 20, 6), U'x'));
  d.app->paint();
  EXPECT_EQ(d.display.at(d.display.frames.size() - 1, hidden->makeGlobal({0, 0}).x, hidden->makeGlobal({0, 0}).y), U'x');
}

}  // namespace
