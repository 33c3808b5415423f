/*
 * Runs TProgressNotice on a headless screen and checks what it paints and what it does with the
 * keyboard. Work calls Update regularly; it shows the percentage once the delay has passed, reads
 * the waiting keys and returns false after Esc. Other keys are held back and return to the queue,
 * in order, when the notice is destroyed, which is why the tests put it in an inner block.
 */
#include "services/ProgressNotice.h"

#include <gtest/gtest.h>

#include "HeadlessApp.h"
#include "tv/Keys.h"
#include "tv/Screen.h"

using namespace tv;
using services::TProgressNotice;
using testing_support::HeadlessScreen;

namespace {

using namespace std::chrono_literals;

struct Desk {
  HeadlessScreen screen;
  std::unique_ptr<TApplication> app = testing_support::MakePlainApplication();
  // What the display was last sent, without painting again.
  std::string shownRow(int y) { return screen.display().row(y); }
};

// The desktop spans rows 1..23: a 21 x 5 notice stands at columns 29..49, rows 10..14.
TEST(ProgressNotice, AppearsCentredWithThePercentage) {
  Desk d;
  {
    TProgressNotice notice("Suche...", 0ms);
    EXPECT_TRUE(notice.Update(42, 100));
    EXPECT_EQ(d.screen.display().charAt(29, 10), U'╔');
    EXPECT_EQ(d.screen.display().charAt(49, 14), U'╝');
    // The 13 characters of text, three blanks on each side and two frame characters make up the
    // width of 21.
    EXPECT_NE(d.shownRow(12).find("║   Suche... 42 %   ║"), std::string::npos) << d.shownRow(12);
    EXPECT_EQ(d.shownRow(10).find("■"), std::string::npos) << "no close icon";
    // 99.9 percent is cut to 99, so unfinished work does not show 100.
    EXPECT_TRUE(notice.Update(999, 1000));
    EXPECT_NE(d.shownRow(12).find("Suche... 99 %"), std::string::npos) << d.shownRow(12);
  }
  EXPECT_EQ(d.screen.display().charAt(29, 10), U'░') << "gone with the notice";
  EXPECT_EQ(d.shownRow(12).find("Suche"), std::string::npos);
}

TEST(ProgressNotice, ShortWorkShowsNothing) {
  Desk d;
  // Paints the desktop first, so the row is checked on a real screen.
  d.app->paint();
  TProgressNotice notice("Suche...", 1h);
  EXPECT_TRUE(notice.Update(1, 2));
  EXPECT_FALSE(notice.Shown());
  EXPECT_EQ(d.shownRow(12).find("Suche"), std::string::npos);
}

TEST(ProgressNotice, EscStopsAndOtherInputStaysQueuedInOrder) {
  Desk d;
  d.screen.key(kbF7);
  d.screen.key('a', U'a');
  d.screen.key(kbEsc);
  d.screen.key(kbDown);
  {
    TProgressNotice notice("Suche...", 0ms);
    // Esc is found although two other keys wait before it; it is used up and does not come back
    // below.
    EXPECT_FALSE(notice.Update(1, 10));
    EXPECT_FALSE(notice.Update(2, 10)) << "stays stopped";
  }
  std::vector<std::uint16_t> left;
  while (const auto event = TScreen::pollNow()) left.push_back(event->keyCode);
  EXPECT_EQ(left, (std::vector<std::uint16_t>{kbF7, 'a', kbDown}));
}

TEST(ProgressNotice, KeysTypedWhileItRunsComeAfterward) {
  Desk d;
  {
    TProgressNotice notice("Suche...", 0ms);
    d.screen.key(kbF7);
    EXPECT_TRUE(notice.Update(1, 10));
    d.screen.key(kbEnter);
    EXPECT_TRUE(notice.Update(2, 10));
    // Update has already taken both keys out of the queue.
    EXPECT_FALSE(TScreen::pollNow()) << "held while the work runs";
  }
  EXPECT_EQ(TScreen::pollNow()->keyCode, kbF7);
  EXPECT_EQ(TScreen::pollNow()->keyCode, kbEnter);
}

TEST(ProgressNotice, PercentOfAnySize) {
  EXPECT_EQ(services::Percent(0, 10), 0);
  EXPECT_EQ(services::Percent(1, 3), 33);
  EXPECT_EQ(services::Percent(10, 10), 100);
  EXPECT_EQ(services::Percent(11, 10), 100);
  // Nothing to do counts as finished, which also avoids a division by zero.
  EXPECT_EQ(services::Percent(0, 0), 100);
  // Multiplying by 100 first would overflow 64 bits here.
  EXPECT_EQ(services::Percent(UINT64_MAX / 2, UINT64_MAX), 49);
  // In double arithmetic both values would round to the same number and give 100.
  EXPECT_EQ(services::Percent(UINT64_MAX - 1, UINT64_MAX), 99);
}

}  // namespace
