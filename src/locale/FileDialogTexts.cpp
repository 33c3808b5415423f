/*
 * Supplies the file dialog's fixed texts and composes the line that describes one entry.
 * FileInfoLine takes the word for a directory and the month name from the lookups here and pads
 * each column by characters, since a UTF-8 text can have more bytes than characters.
 */
#include "locale/FileDialogTexts.h"

#include <array>

#include "utf8/Sequence.h"

namespace locale {
namespace {

// "Mär" counts as 3 although it has 4 bytes. A text longer than the width is kept whole and moves
// the columns after it.
std::string PadRight(std::string text, std::size_t width) {
  const std::size_t count = utf8::CharacterCount(text);
  if (count < width) text.append(width - count, ' ');
  return text;
}

std::string PadLeft(std::string text, std::size_t width, char fill = ' ') {
  const std::size_t count = utf8::CharacterCount(text);
  if (count < width) text.insert(0, width - count, fill);
  return text;
}

}  // namespace

std::string_view FileDialogText(FileDialogItem item) {
  switch (item) {
    case FileDialogItem::FilesLabel: return "~D~ateien";
    case FileDialogItem::OpenButton: return "~Ö~ffnen";
    case FileDialogItem::OkButton: return "O~K~";
    case FileDialogItem::ReplaceButton: return "~E~rsetzen";
    case FileDialogItem::ClearButton: return "~L~öschen";
    case FileDialogItem::CancelButton: return "Abbruch";
    case FileDialogItem::HelpButton: return "Hilfe";
    case FileDialogItem::DirectoryWord: return "Katalog";
    case FileDialogItem::TooManyFiles: return "Zu viele Dateien.";
    case FileDialogItem::InvalidDriveOrDir: return "Ungültiger Datei- oder Verzeichnisname.";
    case FileDialogItem::InvalidFileName: return "Ungültiger Dateiname.";
    case FileDialogItem::DirectoryInfoFormat: return " %-12s %-9s %3s %2d, %4d  %2d:%02d";
    case FileDialogItem::FileInfoFormat: return " %-12s %-9d %3s %2d, %4d  %2d:%02d";
  }
  // Reached only by a value outside the cases above, which gives an empty text.
  return {};
}

std::string_view MonthName(int month) {
  static constexpr std::array<std::string_view, 13> kMonths = {
      "???", "Jan", "Feb", "Mär", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
  // Entry 0 serves both month 0 and months out of range, such as 13.
  return month >= 0 && month <= 12 ? kMonths[month] : kMonths[0];
}

// The columns are put together by hand and not from the two format texts, so a change of layout
// belongs in both places. A directory shows "Katalog" where a file shows its size. An hour of 24
// becomes 0, and minute 7 is shown as 07.
std::string FileInfoLine(const FileEntryInfo& entry) {
  const std::string second =
      entry.directory ? std::string(FileDialogText(FileDialogItem::DirectoryWord)) : std::to_string(entry.size);
  return " " + PadRight(std::string(entry.name), 12) + " " + PadRight(second, 9) + " " +
         PadLeft(std::string(MonthName(entry.month)), 3) + " " + PadLeft(std::to_string(entry.day), 2) + ", " +
         PadLeft(std::to_string(entry.year), 4) + "  " + PadLeft(std::to_string(entry.hour % 24), 2) + ":" +
         PadLeft(std::to_string(entry.minute), 2, '0');
}

}  // namespace locale
