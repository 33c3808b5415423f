#include "services/BusyNotice.h"
#include "services/ServicesState.h"

#include <gtest/gtest.h>

#include "HeadlessApp.h"
#include "tv/Window.h"

using namespace tv;
using testing_support::HeadlessScreen;

namespace {

constexpr std::string_view kLoading = "\r\x03Lade Datei...\r\x03";

struct BusyDesk {
  HeadlessScreen screen;
  std::unique_ptr<TApplication> app = testing_support::MakePlainApplication();
  ~BusyDesk() { services::HideBusy(); }

  // The last frame sent to the display, without painting again.
  std::string shownRow(int y) { return screen.display().row(y); }
};

// The desktop spans screen rows 1..23, so a 21 x 5 box stands at columns 29..49, rows 10..14.
TEST(BusyNotice, IsOnScreenCentredWhenShowBusyReturns) {
  BusyDesk d;
  services::ShowBusy(21, 5, kLoading);
  ASSERT_TRUE(services::State().BusyShown);
  EXPECT_EQ(d.screen.display().charAt(29, 10), U'╔');
  EXPECT_EQ(d.screen.display().charAt(49, 14), U'╝');
  EXPECT_EQ(d.shownRow(10).find("■"), std::string::npos) << "no close icon";
  EXPECT_NE(d.shownRow(12).find("║   Lade Datei...   ║"), std::string::npos) << d.shownRow(12);
  EXPECT_EQ(services::State().BusyBox->owner, TProgram::deskTop);
}

TEST(BusyNotice, SecondShowKeepsTheFirstAndHideWithoutNoticeDoesNothing) {
  BusyDesk d;
  services::HideBusy();
  EXPECT_FALSE(services::State().BusyShown);
  services::ShowBusy(21, 5, "\r\x03Lösche...");
  services::TBusyBox* first = services::State().BusyBox;
  services::ShowBusy(21, 5, kLoading);
  EXPECT_EQ(services::State().BusyBox, first);
  EXPECT_NE(d.shownRow(12).find("Lösche..."), std::string::npos);
  EXPECT_EQ(TProgram::deskTop->children().size(), 2u);  // background and one notice
}

TEST(BusyNotice, WindowsBeneathAreIntactAfterHideBusy) {
  BusyDesk d;
  for (int i = 0; i < 3; ++i)
    TProgram::deskTop->insert(std::make_unique<TWindow>(TRect(i * 10, i * 3, 60 + i * 5, 20), "FENSTER", i + 1));
  const std::string before = d.screen.text();
  services::ShowBusy(21, 5, kLoading);
  EXPECT_NE(d.shownRow(12).find("Lade Datei..."), std::string::npos);
  services::HideBusy();
  EXPECT_FALSE(services::State().BusyShown);
  std::string after;
  for (int y = 0; y < 25; ++y) after += d.shownRow(y) + "\n";
  EXPECT_EQ(after, before);
}

// A file named on the command line loads before the screen was ever sent: the notice
// goes out over the desktop as drawn, with the bars, never over a cleared screen.
TEST(BusyNotice, BeforeTheFirstScreenTheNoticeComesOverTheDesktop) {
  BusyDesk d;
  const host::HeadlessDisplay& shown = d.screen.display();
  services::ShowBusy(21, 5, kLoading);
  EXPECT_EQ(shown.charAt(29, 10), U'╔');
  constexpr std::uint8_t kCleared = 0x07;
  EXPECT_NE(shown.attrAt(0, 0), kCleared) << "the menu bar";
  EXPECT_NE(shown.attrAt(79, 24), kCleared) << "the status line";
  EXPECT_EQ(shown.charAt(0, 1), U'░') << "the desktop around the notice";
  EXPECT_EQ(shown.attrAt(0, 1), 0x71);
  services::HideBusy();
  EXPECT_EQ(shown.charAt(29, 10), U'░') << "the desktop where the notice stood";
}

// A notice that the window drawn next covers goes with that window's frame: nothing is
// sent for it alone.
TEST(BusyNotice, ARemovalWithTheNextPaintStaysShownUntilThen) {
  BusyDesk d;
  const host::HeadlessDisplay& shown = d.screen.display();
  TProgram::application->paint();
  { const services::BusyScope busy(21, 5, kLoading, services::Removal::WithNextPaint); }
  EXPECT_FALSE(services::State().BusyShown);
  EXPECT_EQ(shown.charAt(29, 10), U'╔') << "not sent yet";
  TProgram::deskTop->insert(std::make_unique<TWindow>(TProgram::deskTop->getExtent(), "FENSTER", 1));
  TProgram::application->paint();
  EXPECT_EQ(shown.charAt(29, 10), U' ') << "the window's interior";
  EXPECT_EQ(d.shownRow(12).find("Lade Datei..."), std::string::npos);
}

TEST(BusyNotice, ScopeHidesOnlyTheNoticeItShowed) {
  BusyDesk d;
  {
    const services::BusyScope outer(21, 5, kLoading);
    { const services::BusyScope inner(21, 5, "\r\x03Lösche..."); }
    EXPECT_TRUE(services::State().BusyShown);
  }
  EXPECT_FALSE(services::State().BusyShown);
}

}  // namespace
