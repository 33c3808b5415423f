/*
 * Runs shell commands in a window on a headless screen and checks the screen during and after the
 * run. A test first queues steps; Run starts them and calls RunInShellWindow, which comes back
 * once the child has ended or the start was refused. The steps therefore act in the middle of that
 * call: they wait for a text or an error box, record what stands on the screen, and send the key
 * that the child or the box is waiting for. The checks after Run compare these records with the
 * desktop captured in the fixture's constructor.
 */
#include "archive/ShellWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "EnvironmentVariable.h"
#include "HeadlessApp.h"
#include "ScreenSteps.h"
#include "TempDir.h"
#include "archive/ShellChild.h"
#include "archive/ShellRegion.h"
#include "host/dos/CriticalError.h"
#include "tv/FrameworkState.h"
#include "tv/HeapBudget.h"
#include "tv/Keys.h"
#include "tv/Program.h"
#include "tv/Screen.h"

namespace archive {
namespace {

using testing::EnvironmentVariable;
using testing::GridRow;
using testing::GridShows;
using testing::ScreenSteps;
using tv::TScreen;

// The window (0, 0)-(40, 10) takes screen columns 0..39 and rows 1..10, its shadow two
// more columns and one more row; inside its frame lie columns 1..38, rows 2..9.
constexpr int kWindowRight = 39 + 2, kWindowBottom = 10 + 1;
constexpr int kRegionLeft = 1, kRegionTop = 2, kRegionWidth = 38;

// The window starts at column 0, so x needs no lower bound. With the shadow, (41, 11) still
// belongs to it, while (42, 5) and (5, 0) do not.
bool UnderTheWindow(int x, int y) { return x <= kWindowRight && y >= 1 && y <= kWindowBottom; }

std::u32string RegionRow(int row) { return GridRow(kRegionTop + row).substr(kRegionLeft, kRegionWidth); }

std::u32string Padded(std::u32string text) {
  text.resize(kRegionWidth, U' ');
  return text;
}

// The handler can only be looked at by swapping it: an empty one goes in, the returned one is
// tested and then put back. The test must come before the move, which may leave the variable
// empty.
bool SystemErrorHandlerInstalled() {
  host::dos::CriticalErrorHandler handler = host::dos::SetCriticalErrorHandler({});
  const bool installed = static_cast<bool>(handler);
  host::dos::SetCriticalErrorHandler(std::move(handler));
  return installed;
}

bool DesktopHasShellWindow() {
  return tv::TProgram::deskTop->firstThat([](tv::TView* view) { return dynamic_cast<TShellWindow*>(view); });
}

class ShellWindowTest : public ::testing::Test {
 protected:
  ShellWindowTest() {
    CaptureShellAttr();
    // The members are built before this body runs, so the text already holds the application's
    // empty desktop.
    before_ = screen_.text();
  }

  // The steps must be started first, because the call below does not return while the child waits
  // for a key. The names reach the command as $1 and up.
  void Run(const std::string& command, const std::vector<std::string>& names = {}) {
    steps_.Start();
    RunInShellWindow(0, 0, 40, 10, "Entpacke ZIP-Archiv", command, names);
  }

  testing_support::HeadlessScreen screen_;
  std::unique_ptr<tv::TApplication> app_ = testing_support::MakePlainApplication();
  ScreenSteps steps_{screen_};
  std::string before_;
};

TEST_F(ShellWindowTest, TheChildWritesOnlyInsideTheFrameAndTheWindowGoesWithIt) {
  const std::vector<host::Cell> desk = TScreen::cells();
  std::vector<std::u32string> region;
  // Starts as true, so the check for false also fails if the step below never ran.
  bool outsideKept = true, handlerInstalledMeanwhile = true;
  std::u32string titleRow;
  // The child prints this word last and then blocks in read, so the screen holds still while the
  // step looks at it. Enter lets the child end.
  steps_.Then([] { return GridShows(U"fertig"); },
              [&] {
                for (int row = 0; row < 8; ++row) region.push_back(RegionRow(row));
                for (int y = 0; y < TScreen::height(); ++y)
                  for (int x = 0; x < TScreen::width(); ++x)
                    if (!UnderTheWindow(x, y) && !(TScreen::at(x, y) == desk[y * TScreen::width() + x]))
                      outsideKept = false;
                titleRow = GridRow(1).substr(0, 40);
                handlerInstalledMeanwhile = SystemErrorHandlerInstalled();
                screen_.key(tv::kbEnter);
              });
  // Twelve lines and the final word make 13 rows for a region of 8, so five scroll away and "Zeile
  // 6" is on top. A newline after the last word would scroll one more.
  Run("i=1; while [ $i -le 12 ]; do echo \"Zeile $i\"; i=$((i+1)); done; printf fertig; read answer");

  EXPECT_EQ(region.front(), Padded(U"Zeile 6"));
  EXPECT_EQ(region[6], Padded(U"Zeile 12"));
  EXPECT_EQ(region.back(), Padded(U"fertig"));
  EXPECT_TRUE(outsideKept);
  EXPECT_NE(titleRow.find(U" Entpacke ZIP-Archiv "), std::u32string::npos);
  EXPECT_FALSE(handlerInstalledMeanwhile) << "the child meets the system's own handlers";
  EXPECT_TRUE(SystemErrorHandlerInstalled());
  EXPECT_FALSE(DesktopHasShellWindow());
  EXPECT_TRUE(screen_.text() == before_) << "the desktop as before the run";
}

TEST_F(ShellWindowTest, AnInterpreterThatCannotStartIsReportedWhileTheWindowStands) {
  const EnvironmentVariable comspec("COMSPEC", "/nicht/da/COMMAND.COM");
  bool windowShown = false, messageShown = false;
  steps_.WhenModal("Fehler", [&] {
    windowShown = screen_.shows(" Entpacke ZIP-Archiv ");
    messageShown = screen_.shows("COMMAND.COM konnte nicht gestartet");
    screen_.key(tv::kbEnter);
  });
  Run("true");
  EXPECT_TRUE(windowShown);
  EXPECT_TRUE(messageShown);
  EXPECT_TRUE(SystemErrorHandlerInstalled());
  EXPECT_TRUE(screen_.text() == before_) << "the desktop as before the run";
}

TEST_F(ShellWindowTest, AWindowThatIsNotAcceptedRunsNothing) {
  testing_support::TempDir dir;
  // The budget is set to what is already in use, which leaves nothing for the window.
  tv::SetHeapBudget(tv::HeapInUse());
  std::string shown;
  steps_.WhenModal("Fehler", [&] {
    shown = screen_.text();
    screen_.key(tv::kbEnter);
  });
  Run("touch \"$1\"", {dir / "marker"});
  tv::State().Reset();
  EXPECT_NE(shown.find("COMMAND.COM - Fenster"), std::string::npos);
  EXPECT_EQ(shown.find("Entpacke ZIP-Archiv"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir / "marker"));
}

TEST_F(ShellWindowTest, AResizeMeanwhileIsTakenOnceTheChildHasEnded) {
  steps_.Then([] { return GridShows(U"fertig"); },
              [&] {
                // Setting the size changes only the display; the pushed event tells the program.
                // It is queued before Enter, so it arrives while the child still runs.
                screen_.display().setSize({100, 30});
                host::InputEvent resize;
                resize.kind = host::InputEvent::Kind::Resize;
                screen_.input().push(resize);
                screen_.key(tv::kbEnter);
              });
  Run("printf fertig; read answer");
  EXPECT_EQ(TScreen::width(), 100);
  EXPECT_EQ(tv::TProgram::application->size.x, 100);
  // The desktop takes all but two of the 30 rows.
  EXPECT_EQ(tv::TProgram::deskTop->size.y, 28);
}

}  // namespace
}  // namespace archive
