/*
 * Finds the text for a critical-error code and puts the drive letter into it.
 */
#include "locale/CriticalErrorTexts.h"

#include <array>

namespace locale {
namespace {

constexpr int kGeneralFailure = 12;

// The code is the index, so the order matters.
constexpr std::array<std::string_view, kCriticalErrorCodes> kTexts = {
    "Disk ist schreibgeschützt in Lw. %c",
    "Kritischer Fehler auf Laufw. %c",
    "Laufwerk %c ist nicht bereit!",
    "Kritischer Fehler auf Laufw. %c",
    "Datenfehler auf Laufwerk %c     ",
    "Kritischer Fehler auf Laufw. %c",
    "Sektorfehler auf %c   ",
    "Unbekanntes Medium in %c      ",
    "Sektor nicht gefunden auf %c",
    "Papier ist alle!    ",
    "Schreibfehler auf %c   ",
    "Lesefehler auf %c     ",
    "Hardware-Fehler auf %c      ",
    "FAT-Fehler!                     ",
    "Gerätefehler       ",
    "Insert diskette in drive %c",
};

}  // namespace

std::string_view CriticalErrorText(int code) {
  // The range is checked first because the array's index operator does not check it.
  return kTexts[code >= 0 && code < kCriticalErrorCodes ? code : kGeneralFailure];
}

std::string CriticalErrorMessage(int code, char drive) {
  std::string text(CriticalErrorText(code));
  // Code 2 with drive B gives "Laufwerk B ist nicht bereit!"; texts without a placeholder, such as
  // that of code 9, stay as they are.
  if (const auto at = text.find("%c"); at != std::string::npos) text.replace(at, 2, 1, drive);
  return text;
}

}  // namespace locale
