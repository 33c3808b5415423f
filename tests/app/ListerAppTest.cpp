/*
 * Drives the application on a headless screen: a test queues keys or commands, runs the event
 * loop, and then checks the screen's text and attributes or a shared counter. `run` posts the quit
 * command at the first idle moment, so it shows what is left once the input is used up.
 * `screenWhenWaiting` uses that moment to copy the screen first, which lets a test see a menu or
 * dialog while it is still open. Keys are queued before the loop starts, because the loop keeps
 * the calling test waiting until it ends.
 */
#include <gtest/gtest.h>

#include "HeadlessApp.h"
#include "RunQueued.h"
#include "app/Commands.h"
#include "app/ListerApp.h"
#include "hexview/HexViewState.h"
#include "hexview/HexWindow.h"
#include "tv/FrameworkState.h"
#include "tv/HeapBudget.h"
#include "tv/Keys.h"
#include "tv/Window.h"

using namespace tv;
using namespace hexview;
using testing_support::HeadlessScreen;

namespace app {
namespace {

// The screen is declared before the application, so it exists when the application is built and is
// destroyed after it.
struct Lister {
  HeadlessScreen screen;
  TListerApp app;

  // Runs the event loop over the queued input until it runs dry.
  void run() { app_testing::RunQueued(screen, app); }
  void command(ushort command) {
    TEvent e;
    e.what = evCommand;
    e.message.command = command;
    app.putEvent(e);
  }
  // Looks at the screen when the loop first waits, then presses `answer`.
  std::string screenWhenWaiting(std::vector<ushort> answers) {
    std::string seen;
    // Two idle moments are used. At the first the menu or dialog is open, and its text is copied
    // before the answers are queued; the second callback is registered only then, so it quits
    // after the answers are taken. `seen` may be captured by reference because app.run() returns
    // before this function does.
    screen.whenIdle([&, answers] {
      seen = screen.text();
      for (ushort key : answers) screen.key(key);
      screen.whenIdle([this] { command(cmQuit); });
    });
    app.run();
    return seen;
  }
};

TEST(ListerApp, MenuBarAndStatusLineInTheClassicColours) {
  Lister l;
  // The names take 36 columns, so 44 blanks fill the row to 80.
  EXPECT_EQ(l.screen.row(0), "  ≡  Datei  Suchen  Ansicht  Fenster" + std::string(44, ' '));
  EXPECT_TRUE(l.screen.row(24).starts_with(" Alt-X Ende  F3 Öffnen  F4 Drucken  F5 Zoomen  Alt-F3 Schließen "));
  EXPECT_EQ(l.screen.attr(0, 0), 0x70);
  EXPECT_EQ(l.screen.attr(5, 0), 0x74);   // hot key D
  EXPECT_EQ(l.screen.attr(6, 0), 0x70);
  EXPECT_EQ(l.screen.attr(1, 24), 0x74);  // Alt-X
  EXPECT_EQ(l.screen.attr(7, 24), 0x70);
  EXPECT_EQ(l.screen.attr(25, 24), 0x74);  // F4
  EXPECT_EQ(l.screen.attr(36, 24), 0x78);  // F5 Zoomen: no window to zoom
}

struct MenuCase {
  std::vector<ushort> keys;
  std::vector<std::string> expected;
};

class ListerMenu : public ::testing::TestWithParam<MenuCase> {};

TEST_P(ListerMenu, ShowsItemsWithKeyTexts) {
  Lister l;
  for (ushort k : GetParam().keys) l.screen.key(k);
  const std::string seen = l.screenWhenWaiting({kbEsc, kbEsc});
  for (const std::string& text : GetParam().expected) EXPECT_NE(seen.find(text), std::string::npos) << text << "\n" << seen;
}

// Where a text includes both frame edges, it also fixes the menu's width and the alignment of its
// key names, not just the wording.
INSTANTIATE_TEST_SUITE_P(
    Menus, ListerMenu,
    ::testing::Values(
        MenuCase{{0x2000},
                 {"│ Öffnen...            F3 │", "│ Hex-Öffnen...   Strg-F3 │", "│ Drucken...           F4 │",
                  "│ Ende              Alt-X │"}},
        MenuCase{{kbF10, kbDown}, {"Über Velutix"}},
        MenuCase{{0x1E00},
                 {"│ Zeilen umbrechen       F2 │", "│ Zeilennummern       Alt-N │", "│ Ende verfolgen          F │",
                  "│ Zeilen filtern...       & │", "│ Tasten                  h │"}},
        MenuCase{{0x2100},
                 {"│ Größe/Verschieben    Ctrl-F5 │", "│ Zoomen                    F5 │",
                  "│ Nebeneinander       Shift-F5 │", "│ Übereinander          Alt-F5 │",
                  "│ Nächstes                  F6 │", "│ Letztes             Shift-F6 │",
                  "│ Schließen             Alt-F3 │"}}));

TEST(ListerApp, F1ShowsTheAboutBoxAndEnterClosesIt) {
  Lister l;
  l.screen.key(kbF1);
  const std::string seen = l.screenWhenWaiting({kbEnter});
  EXPECT_NE(seen.find("Velutix V3.0"), std::string::npos);
  EXPECT_NE(seen.find("OK"), std::string::npos);
  EXPECT_FALSE(l.screen.shows("Velutix V3.0"));
}

TEST(ListerApp, LowMemoryRefusesTheAboutBoxWithAMessage) {
  Lister l;
  // The limit is set relative to the heap already in use, leaving 1024 bytes for whatever the key
  // opens.
  SetHeapBudget(HeapInUse() + 1024);
  l.screen.key(kbF1);
  const std::string seen = l.screenWhenWaiting({kbEnter});
  tv::State().Reset();
  EXPECT_NE(seen.find("Nicht genug freier"), std::string::npos) << seen;
  EXPECT_NE(seen.find("Fehler"), std::string::npos);
  EXPECT_EQ(seen.find("Velutix V3.0"), std::string::npos);
}

TEST(ListerApp, TileAndCascadeWithoutWindowsDoNothing) {
  Lister l;
  const std::string before = l.screen.text();
  l.screen.key(kbShiftF5);
  l.screen.key(kbAltF5);
  l.run();
  EXPECT_EQ(l.screen.text(), before);
}

// The window is a plain TWindow and still lowers the count, from 1 to 0. The second close command
// comes with no new window inserted, and 0 less 1 wraps to 255.
TEST(ListerApp, EveryCloseLowersTheHexWindowCountWhichWraps) {
  Lister l;
  hexview::State().HexWindowCount = 1;
  auto window = std::make_unique<TWindow>(TRect(0, 0, 30, 10), "TEXT", 1);
  TProgram::deskTop->insert(std::move(window));
  l.screen.key(kbAltF3);
  l.run();
  EXPECT_EQ(hexview::State().HexWindowCount, 0);
  l.command(cmClose);
  l.run();
  EXPECT_EQ(hexview::State().HexWindowCount, 255);
}

}  // namespace
}  // namespace app
