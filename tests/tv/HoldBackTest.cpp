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

// A view that draws 'o' until it is final, and holds its last column back till then.
class TUnfinished : public TView {
 public:
  explicit TUnfinished(const TRect& bounds) : TView(bounds) {}
  ~TUnfinished() override { TScreen::releaseHold(this); }
  void draw() override {
    TDrawBuffer b(size.x);
    b.moveChar(0, final ? U'F' : U'o', 0x07, size.x);
    for (int y = 0; y < size.y; ++y) writeLine(0, y, size.x, 1, b);
    if (final) return;
    const TPoint origin = makeGlobal({size.x - 1, 0});
    TScreen::holdBack(this, {TRect(origin.x, origin.y, origin.x + 1, origin.y + size.y)}, [this] {
      ++finishes;
      final = true;
    });
  }
  bool final = false;
  int finishes = 0;
};

struct HeldDesk {
  HeldDesk() { TScreen::attach(&display, &screen.input()); }
  HeadlessScreen screen;
  FramesDisplay display;
  std::unique_ptr<TApplication> app = testing_support::MakePlainApplication();
};

// A paint sends the held column as the display showed it, finishes it, and sends the
// whole screen again at once; every other cell is final in the first frame already.
TEST(HoldBack, APaintSendsHeldCellsOnceTheyAreFinal) {
  HeldDesk d;
  d.app->paint();
  auto* view = TProgram::deskTop->insert(std::make_unique<TUnfinished>(TRect(10, 5, 20, 8)));
  const std::size_t before = d.display.frames.size();
  d.app->paint();
  ASSERT_EQ(d.display.frames.size(), before + 2);
  EXPECT_EQ(view->finishes, 1);
  const TPoint origin = view->makeGlobal({0, 0});
  for (int y = 0; y < 3; ++y) {
    EXPECT_EQ(d.display.at(before, origin.x, origin.y + y), U'o');
    EXPECT_EQ(d.display.at(before, origin.x + 9, origin.y + y), d.display.at(before - 1, origin.x + 9, origin.y + y));
    EXPECT_EQ(d.display.at(before + 1, origin.x + 9, origin.y + y), U'F');
  }
  d.app->paint();
  EXPECT_EQ(d.display.frames.size(), before + 3);
  EXPECT_EQ(view->finishes, 1);
}

// A view that goes before the screen is sent takes its hold along, unfinished.
TEST(HoldBack, AHoldIsReleasedWithItsHolder) {
  HeldDesk d;
  auto* view = TProgram::deskTop->insert(std::make_unique<TUnfinished>(TRect(10, 5, 20, 8)));
  view->draw();
  TGroup::destroy(view);
  EXPECT_FALSE(TScreen::flush());
}

}  // namespace
