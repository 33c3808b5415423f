// The texts the framework shows. It holds none of its own: the program gives them once at
// start-up, before any dialog runs, as a table of functions (SetTexts). Without a table
// every text is empty.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/cells/TerminalBackend.h"

namespace tv {

// The texts of the file dialog.
enum class FileDialogItem {
  FilesLabel,            // label of the file list
  OpenButton,            // fdOpenButton
  OkButton,              // fdOkButton
  ReplaceButton,         // fdReplaceButton
  ClearButton,           // fdClearButton
  CancelButton,
  HelpButton,            // fdHelpButton
  DirectoryWord,         // in place of a directory's size
  TooManyFiles,
  InvalidDriveOrDir,
  InvalidFileName,
  DirectoryInfoFormat,   // FormatStr format of a directory entry
  FileInfoFormat,        // FormatStr format of a file entry
};

// One entry of the file list as the information pane describes it.
struct FileEntryInfo {
  std::string_view name;
  bool directory = false;
  std::int64_t size = 0;  // ignored for a directory
  int year = 1980, month = 1, day = 1, hour = 0, minute = 0;
};

// The message box's button option bits in the order their buttons stand, left to right.
inline constexpr std::array<std::uint16_t, 4> kMessageBoxButtonBits = {0x0100, 0x0200, 0x0400, 0x0800};

// The bottom line of the system-error handler, as cells.
inline constexpr int kCriticalErrorLineWidth = 80;
using CriticalErrorLineCells = std::array<host::Cell, kCriticalErrorLineWidth>;

// Every entry is set: the table starts with functions that answer empty texts.
struct TTexts {
  // The message box's title for the kind in the options' two lowest bits.
  std::string_view (*messageBoxTitle)(std::uint16_t options);
  // The text of the button for one option bit of kMessageBoxButtonBits.
  std::string_view (*messageBoxButton)(std::uint16_t bit);
  std::string_view (*fileDialogText)(FileDialogItem item);
  // The information pane's line for an entry.
  std::string (*fileInfoLine)(const FileEntryInfo& entry);
  // The message of a critical-error code for a drive.
  std::string (*criticalErrorMessage)(int code, char drive);
  // The bottom line showing a message with the prompt.
  CriticalErrorLineCells (*criticalErrorLine)(std::string_view message, bool monochrome);
};

void SetTexts(const TTexts& texts);
const TTexts& Texts();

}  // namespace tv
