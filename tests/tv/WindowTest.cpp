/*
 * Drives windows on a desktop through a headless screen and checks drawing, zooming, moving,
 * resizing, closing, tiling and cycling. A test builds a Desk, inserts windows with open(), queues
 * commands or input, and calls run(), which works through the queue and then quits the loop;
 * results are read after that. Window bounds are relative to the desktop, which starts at screen
 * row 1, so a screen y is one more than the desktop y.
 */
#include <gtest/gtest.h>

#include "HeadlessApp.h"
#include "tv/Keys.h"
#include "tv/Window.h"

using namespace tv;
using testing_support::HeadlessScreen;

namespace {

// The screen is declared before the application, so it is built first and still exists while the
// application is destroyed.
struct Desk {
  HeadlessScreen screen;
  std::unique_ptr<TApplication> app = testing_support::MakePlainApplication();

  // The desktop takes ownership; the returned pointer only observes. Setting ofTileable makes
  // tile() and cascade() include the window, and a test clears it again to opt out.
  TWindow* open(TRect r, const char* title, short number) {
    auto w = std::make_unique<TWindow>(r, title, number);
    w->options |= ofTileable;
    return TProgram::deskTop->insert(std::move(w));
  }
  // Runs the application's loop over the queued input; stops when it runs dry.
  void run() {
    screen.key(0);
    // Without this quit command app->run() would not return. It is armed anew on each call, so one
    // Desk can be run several times with state kept between.
    screen.whenIdle([this] {
      TEvent quit;
      quit.what = evCommand;
      quit.message.command = cmQuit;
      app->putEvent(quit);
    });
    app->run();
  }
};

TEST(Window, FrameShowsTitleNumberAndIcons) {
  Desk d;
  d.open(TRect(0, 0, 30, 8), "TITEL", 3);
  const std::string top = d.screen.row(1);
  // Only the corner stands before the match, so the frame starts "╔═[■]" and the icon itself is in
  // column 3, the cell whose colour is read below.
  EXPECT_EQ(top.substr(0, top.find("═[■]")), "╔");
  EXPECT_NE(top.find(" TITEL "), std::string::npos);
  EXPECT_NE(top.find("3═[↑]═╗"), std::string::npos);
  EXPECT_EQ(d.screen.attr(0, 1), 0x1F);
  EXPECT_EQ(d.screen.attr(3, 1), 0x1A);
}

TEST(Window, LongTitleIsCutToFit) {
  Desk d;
  d.open(TRect(0, 0, 20, 6), "EIN SEHR LANGER TITEL DER NICHT PASST", 0);
  const std::string top = d.screen.row(1);
  // Of 20 cells the frame's two ends take 6 each, which leaves 8: six characters of the title
  // between two blanks. Number 0 shows no number.
  EXPECT_EQ(top.substr(0, top.find("░")), "╔═[■]═ EIN SE ═[↑]═╗") << top;
}

TEST(Window, ZoomFillsTheDesktopAndUnzoomRestores) {
  Desk d;
  TWindow* w = d.open(TRect(5, 3, 35, 13), "A", 1);
  d.screen.key(kbF5);  // no status line binding here: use the command
  TEvent zoom;
  zoom.what = evCommand;
  zoom.message.command = cmZoom;
  d.app->putEvent(zoom);
  d.run();
  EXPECT_EQ(w->getBounds(), TRect(0, 0, 80, 23));
  // The same command toggles: on a zoomed window it brings back the bounds from before the zoom.
  d.app->putEvent(zoom);
  d.run();
  EXPECT_EQ(w->getBounds(), TRect(5, 3, 35, 13));
}

TEST(Window, KeyboardMoveAndResizeStayInLimits) {
  Desk d;
  TWindow* w = d.open(TRect(10, 5, 40, 15), "A", 1);
  TEvent resize;
  resize.what = evCommand;
  resize.message.command = cmResize;
  d.app->putEvent(resize);
  d.screen.key(kbRight);
  d.screen.key(kbDown);
  d.screen.input().push({host::InputEvent::Kind::Key, kbLeft, 0, kbLeftShift});
  d.screen.key(kbEnter);
  d.run();
  // Right and Down move the window to (11, 6, 41, 16); Shift-Left then narrows it by one, which
  // puts the right edge back at 40.
  EXPECT_EQ(w->getBounds(), TRect(11, 6, 40, 16));
  // Shrinking below the minimum size stops at 16 x 6.
  d.app->putEvent(resize);
  // Forty steps each way are more than the 10 rows and 29 columns there are, so the limit is
  // certainly reached.
  for (int i = 0; i < 40; ++i) d.screen.input().push({host::InputEvent::Kind::Key, kbUp, 0, kbLeftShift});
  for (int i = 0; i < 40; ++i) d.screen.input().push({host::InputEvent::Kind::Key, kbLeft, 0, kbLeftShift});
  d.screen.key(kbEnter);
  d.run();
  EXPECT_EQ(w->size, (TPoint{16, 6}));
  // Esc puts the window back.
  d.app->putEvent(resize);
  d.screen.key(kbRight);
  d.screen.key(kbEsc);
  d.run();
  EXPECT_EQ(w->size, (TPoint{16, 6}));
  EXPECT_EQ(w->origin, (TPoint{11, 6}));
}

TEST(Window, MouseDragOnTitleMovesAndCornerResizes) {
  Desk d;
  TWindow* w = d.open(TRect(10, 5, 40, 15), "A", 1);
  d.screen.drag(20, 6, 25, 8);  // title line is screen row 6 (desktop starts at row 1)
  d.run();
  EXPECT_EQ(w->origin, (TPoint{15, 7}));
  // The window is now at (15, 7) and 30 x 10, so its bottom right cell is column 15 + 29 and
  // screen row 7 + 1 + 9. Dragging it by (10, 3) gives 40 x 13.
  d.screen.drag(15 + 29, 7 + 1 + 9, 15 + 39, 7 + 1 + 12);
  d.run();
  EXPECT_EQ(w->size, (TPoint{40, 13}));
}

TEST(Window, CloseIconClosesTheWindow) {
  Desk d;
  d.open(TRect(10, 5, 40, 15), "A", 1);
  // The icon is column 3 of the frame: 10 + 3 = 13, on screen row 5 + 1.
  d.screen.click(13, 6);
  d.run();
  EXPECT_EQ(TProgram::deskTop->current, nullptr);
  EXPECT_FALSE(TView::commandEnabled(cmClose));
}

TEST(Desktop, TileAndCascadeArrangeTileableWindowsOnly) {
  Desk d;
  TProgram::deskTop->tile(TProgram::deskTop->getExtent());  // no window: nothing happens
  TWindow* a = d.open(TRect(0, 0, 20, 10), "A", 1);
  TWindow* b = d.open(TRect(0, 0, 20, 10), "B", 2);
  TWindow* fixed = d.open(TRect(1, 1, 21, 11), "C", 3);
  fixed->options &= ~ofTileable;
  TProgram::deskTop->tile(TProgram::deskTop->getExtent());
  // The window opened last gets the first tile, so b is on the left and a on the right, 40 of the
  // 80 columns each.
  EXPECT_EQ(b->getBounds(), TRect(0, 0, 40, 23));
  EXPECT_EQ(a->getBounds(), TRect(40, 0, 80, 23));
  EXPECT_EQ(fixed->getBounds(), TRect(1, 1, 21, 11));
  TProgram::deskTop->cascade(TProgram::deskTop->getExtent());
  // Cascading goes from back to front: a fills the area, b starts one cell further in.
  EXPECT_EQ(a->getBounds(), TRect(0, 0, 80, 23));
  EXPECT_EQ(b->getBounds(), TRect(1, 1, 80, 23));
}

TEST(Desktop, NextCyclesThroughAllWindowsAndAltNumberSelects) {
  Desk d;
  TWindow* a = d.open(TRect(0, 0, 20, 10), "A", 1);
  TWindow* b = d.open(TRect(0, 0, 20, 10), "B", 2);
  TWindow* c = d.open(TRect(0, 0, 20, 10), "C", 3);
  EXPECT_EQ(TProgram::deskTop->current, c);
  TEvent next;
  next.what = evCommand;
  next.message.command = cmNext;
  std::vector<TView*> seen;
  for (int i = 0; i < 3; ++i) {
    d.app->putEvent(next);
    d.run();
    seen.push_back(TProgram::deskTop->current);
  }
  // Front to back the windows start as c, b, a. Each cmNext brings the rearmost forward, so a, b
  // and c follow, and the order ends as it began.
  EXPECT_EQ(seen, (std::vector<TView*>{a, b, c})) << "F6: the window at the back comes to the front";
  TEvent previous;
  previous.what = evCommand;
  previous.message.command = cmPrev;
  d.app->putEvent(previous);
  d.run();
  EXPECT_EQ(TProgram::deskTop->current, b) << "Shift-F6: the front window goes to the back";
  d.app->putEvent(next);
  d.run();
  EXPECT_EQ(TProgram::deskTop->current, c) << "... just in front of the background";
  d.screen.key(0x7800);  // Alt-1
  d.run();
  EXPECT_EQ(TProgram::deskTop->current, a);
}

}  // namespace
