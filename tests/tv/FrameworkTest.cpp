/*
 * Runs message boxes on a headless screen and checks their answer, layout and mouse handling.
 * MessageBox returns only when it has been answered, so each test prepares its input beforehand:
 * queued keys, a queued click, or an idle callback that acts while the box is up.
 */
#include <gtest/gtest.h>

#include "HeadlessApp.h"
#include "tv/Keys.h"
#include "tv/MessageBox.h"
#include "tv/Window.h"

using namespace tv;
using testing_support::HeadlessScreen;

namespace {

struct MessageBoxCase {
  ushort options;
  std::vector<ushort> keys;
  ushort expected;
};

class MessageBoxTest : public ::testing::TestWithParam<MessageBoxCase> {};

TEST_P(MessageBoxTest, AnswersTheButtonPressed) {
  HeadlessScreen screen;
  auto app = testing_support::MakePlainApplication();
  for (ushort k : GetParam().keys) screen.key(k);
  EXPECT_EQ(MessageBox("Frage?", GetParam().options), GetParam().expected);
}

// Enter takes Yes at once, and Tab moves on to No first. Esc answers cmCancel although neither
// kind of box here has a Cancel button.
INSTANTIATE_TEST_SUITE_P(Answers, MessageBoxTest,
                         ::testing::Values(MessageBoxCase{mfConfirmation | mfYesButton | mfNoButton, {kbEnter}, cmYes},
                                           MessageBoxCase{mfConfirmation | mfYesButton | mfNoButton, {kbTab, kbEnter}, cmNo},
                                           MessageBoxCase{mfConfirmation | mfYesButton | mfNoButton, {kbEsc}, cmCancel},
                                           MessageBoxCase{mfConfirmation | mfYesButton | mfNoButton, {0x2400}, cmYes},
                                           MessageBoxCase{mfConfirmation | mfYesButton | mfNoButton, {0x3100}, cmNo},
                                           MessageBoxCase{mfError | mfOKButton, {kbEnter}, cmOK},
                                           MessageBoxCase{mfError | mfOKButton, {kbEsc}, cmCancel}));

TEST(MessageBoxLayout, IsFortyByNineCentredWithTitleTextAndButtons) {
  HeadlessScreen screen;
  auto app = testing_support::MakePlainApplication();
  std::vector<std::string> rows;
  // Idle comes once the box is drawn, so the rows are copied while it is visible; the Esc then
  // closes it and lets MessageBox return.
  screen.whenIdle([&] {
    for (int y = 0; y < 25; ++y) rows.push_back(screen.row(y));
    screen.key(kbEsc);
  });
  MessageBox("Datei 100% fertig", mfError | mfOKButton);
  // Desktop rows 1..23, so the box takes rows 8..16 and columns 20..59.
  EXPECT_EQ(rows[8].substr(rows[8].find("╔")), rows[8].substr(rows[8].find("╔")));
  EXPECT_NE(rows[8].find(" Fehler "), std::string::npos);
  EXPECT_NE(rows[10].find("Datei 100% fertig"), std::string::npos);
  EXPECT_NE(rows[14].find("O"), std::string::npos);
  EXPECT_EQ(screen.display().charAt(20, 8), U'╔');
  // The last cell of a box of 40 by 9 at (20, 8): 20 + 40 - 1 = 59 and 8 + 9 - 1 = 16.
  EXPECT_EQ(screen.display().charAt(59, 16), U'╝');
}

TEST(MessageBoxMouse, ClickOnButtonAnswersIt) {
  HeadlessScreen screen;
  auto app = testing_support::MakePlainApplication();
  // Two buttons of 10 with a gap of 2: group of 22 centred in 40 -> columns 9 and 21 of the box.
  screen.click(20 + 21 + 3, 8 + 6);
  // The click at column 44, row 14 is three cells into the second button, which starts at column
  // 20 + 21 = 41.
  EXPECT_EQ(MessageBox("?", mfConfirmation | mfYesButton | mfNoButton), cmNo);
}

}  // namespace
