// The German texts of the framework's file dialog: labels, buttons, messages, and the
// line of its information pane that describes the focused entry.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace locale {

enum class FileDialogItem {
  FilesLabel,            // "~D~ateien"
  OpenButton,            // "~Ö~ffnen"      fdOpenButton
  OkButton,              // "O~K~"          fdOkButton
  ReplaceButton,         // "~E~rsetzen"    fdReplaceButton
  ClearButton,           // "~L~öschen"     fdClearButton
  CancelButton,          // "Abbruch"
  HelpButton,            // "Hilfe"         fdHelpButton
  DirectoryWord,         // "Katalog", in place of a directory's size
  TooManyFiles,          // "Zu viele Dateien."
  InvalidDriveOrDir,     // "Ungültiger Datei- oder Verzeichnisname."
  InvalidFileName,       // "Ungültiger Dateiname."
  DirectoryInfoFormat,   // FormatStr format of a directory entry
  FileInfoFormat,        // FormatStr format of a file entry
};

std::string_view FileDialogText(FileDialogItem item);

// The three-letter month name of a DOS date's month 1..12; "???" for 0 and anything
// out of range.
std::string_view MonthName(int month);

// One entry of the file list as the information pane describes it.
struct FileEntryInfo {
  std::string_view name;
  bool directory = false;
  std::int64_t size = 0;  // ignored for a directory
  int year = 1980, month = 1, day = 1, hour = 0, minute = 0;
};

// The pane's second line, filled in as FileInfoFormat / DirectoryInfoFormat lay it out:
// widths count characters, not bytes; the hour is taken modulo 24.
std::string FileInfoLine(const FileEntryInfo& entry);

}  // namespace locale
