/*
 * Checks the fixed German words of the message boxes and the file dialog, then the information
 * line built from them. The line is compared as a whole string, so the padding of each field
 * counts as much as its content.
 */
#include <gtest/gtest.h>

#include "locale/FileDialogTexts.h"
#include "locale/MessageBoxTexts.h"

namespace locale {
namespace {

TEST(MessageBoxTexts, TitlesByKindAndButtonsByBit) {
  EXPECT_EQ(MessageBoxTitle(0x0400), "Warnung");
  EXPECT_EQ(MessageBoxTitle(0x0401), "Fehler");
  EXPECT_EQ(MessageBoxTitle(0x0402), "Information");
  EXPECT_EQ(MessageBoxTitle(0x0303), "Bestätigung");

  const std::string_view buttons[] = {"~J~a", "~N~ein", "O~K~", "Abbruch"};
  for (std::size_t i = 0; i < kMessageBoxButtonBits.size(); ++i) {
    EXPECT_EQ(MessageBoxButton(kMessageBoxButtonBits[i]), buttons[i]);
  }
  // A value that is no button bit gives an empty caption.
  EXPECT_EQ(MessageBoxButton(0x0300), "");
}

TEST(FileDialogTexts, MonthNames) {
  EXPECT_EQ(MonthName(0), "???");
  EXPECT_EQ(MonthName(1), "Jan");
  EXPECT_EQ(MonthName(3), "Mär");
  EXPECT_EQ(MonthName(12), "Dez");
  EXPECT_EQ(MonthName(13), "???");
  EXPECT_EQ(MonthName(15), "???");
}

TEST(FileDialogTexts, InformationPaneLine) {
  struct Case {
    FileEntryInfo entry;
    std::string expected;
  };
  const Case cases[] = {
      {{"README.TXT", false, 1234, 1994, 5, 3, 14, 5}, " README.TXT   1234      Mai  3, 1994  14:05"},
      {{"README.TXT", true, 1234, 1994, 5, 3, 14, 5}, " README.TXT   Katalog   Mai  3, 1994  14:05"},
      {{"A", false, 0, 2001, 0, 31, 0, 7}, " A            0         ??? 31, 2001   0:07"},
      {{"Ärger.txt", false, 9, 2024, 3, 9, 23, 59}, " Ärger.txt    9         Mär  9, 2024  23:59"},
      {{"X", false, 1, 1980, 1, 1, 26, 0}, " X            1         Jan  1, 1980   2:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(FileInfoLine(c.entry), c.expected);
}

}  // namespace
}  // namespace locale
