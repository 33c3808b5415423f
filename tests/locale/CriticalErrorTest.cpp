/*
 * Pins the German critical-error texts and the 80-cell line that shows them. The texts are checked
 * first by code, then with the drive letter filled in, and the finished message goes into
 * CriticalErrorLine, whose cells are compared by glyph and attribute. Trailing blanks belong to
 * the texts and are counted, so trimming a text fails here even where it would look the same.
 */
#include <gtest/gtest.h>

#include <string>

#include "utf8/Cp437.h"
#include "locale/CriticalErrorLine.h"
#include "locale/CriticalErrorTexts.h"

namespace locale {
namespace {

// A text of blanks alone gives its full length: find_last_not_of then returns npos, and the
// unsigned subtraction wraps back to size().
std::size_t TrailingBlanks(std::string_view text) {
  const auto last = text.find_last_not_of(' ');
  return text.size() - 1 - last;
}

TEST(CriticalErrorTexts, EveryCodeWithItsTrailingBlanks) {
  struct Case {
    int code;
    std::string_view text;
    std::size_t blanks;
  };
  const Case cases[] = {
      {0, "Disk ist schreibgeschützt in Lw. %c", 0}, {1, "Kritischer Fehler auf Laufw. %c", 0},
      {2, "Laufwerk %c ist nicht bereit!", 0},      {3, "Kritischer Fehler auf Laufw. %c", 0},
      {4, "Datenfehler auf Laufwerk %c", 5},        {5, "Kritischer Fehler auf Laufw. %c", 0},
      {6, "Sektorfehler auf %c", 3},                {7, "Unbekanntes Medium in %c", 6},
      {8, "Sektor nicht gefunden auf %c", 0},       {9, "Papier ist alle!", 4},
      {10, "Schreibfehler auf %c", 3},              {11, "Lesefehler auf %c", 5},
      {12, "Hardware-Fehler auf %c", 6},            {13, "FAT-Fehler!", 21},
      {14, "Gerätefehler", 7},                      {15, "Insert diskette in drive %c", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const std::string_view text = CriticalErrorText(c.code);
    EXPECT_EQ(text.substr(0, c.text.size()), c.text);
    EXPECT_EQ(TrailingBlanks(text), c.blanks);
    // Sizes are in bytes, so an umlaut counts twice on both sides.
    EXPECT_EQ(text.size(), c.text.size() + c.blanks);
  }
}

TEST(CriticalErrorTexts, DriveLetterFillsThePlaceholder) {
  EXPECT_EQ(CriticalErrorMessage(2, 'A'), "Laufwerk A ist nicht bereit!");
  EXPECT_EQ(CriticalErrorMessage(10, 'C'), "Schreibfehler auf C   ");
  // Code 9 has no placeholder, so the drive value 0 leaves no trace in the result.
  EXPECT_EQ(CriticalErrorMessage(9, 0), "Papier ist alle!    ");
  // Codes on either side of 0..15 fall back to the text of code 12.
  EXPECT_EQ(CriticalErrorText(-1), CriticalErrorText(12));
  EXPECT_EQ(CriticalErrorText(16), CriticalErrorText(12));
}

std::u32string LineText(const CriticalErrorLineCells& cells) {
  std::u32string text;
  for (const host::Cell& cell : cells) text += cell.ch;
  return text;
}

TEST(CriticalErrorLine, MessageFromColumnOnePromptEndingInColumn78) {
  const CriticalErrorLineCells cells = CriticalErrorLine(CriticalErrorMessage(14, 0), false);
  // One blank, 12 letters, 43 blanks and a prompt of 24 make 80 cells; the prompt starts at column
  // 56.
  const std::u32string expected = U" Gerätefehler" + std::u32string(43, U' ') + U"Enter Weiter Esc Zurück ";
  EXPECT_EQ(LineText(cells), expected);
  ASSERT_EQ(expected.size(), 80u);

  for (int x = 0; x < kCriticalErrorLineWidth; ++x) {
    const bool highlighted = (x >= 56 && x <= 60) || (x >= 69 && x <= 71);  // "Enter", "Esc"
    EXPECT_EQ(cells[x].attr, highlighted ? 0x4E : 0x4F) << "column " << x;
  }
}

TEST(CriticalErrorLine, MonochromeUsesOneAttribute) {
  for (const host::Cell& cell : CriticalErrorLine("Papier ist alle!", true)) EXPECT_EQ(cell.attr, 0x70);
}

TEST(CriticalErrorLine, ControlBytesAndLongMessagesStayInTheirPlace) {
  const CriticalErrorLineCells cells = CriticalErrorLine("\x1b[2J" + std::string(100, 'x'), false);
  EXPECT_EQ(cells[1].ch, utf8::Cp437Glyph(0x1B));
  // The message has 104 characters but columns 1 to 55 take just 55, so the rest is cut before the
  // prompt.
  EXPECT_EQ(cells[55].ch, U'x');
  EXPECT_EQ(LineText(cells).substr(56), U"Enter Weiter Esc Zurück ");
}

}  // namespace
}  // namespace locale
