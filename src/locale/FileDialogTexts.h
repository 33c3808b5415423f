// The German texts of the framework's file dialog: labels, buttons, messages, and the
// line of its information pane that describes the focused entry.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tv/Texts.h"

namespace locale {

using tv::FileDialogItem;

std::string_view FileDialogText(FileDialogItem item);

// The three-letter month name of a DOS date's month 1..12; "???" for 0 and anything
// out of range.
std::string_view MonthName(int month);

using tv::FileEntryInfo;

// The pane's second line, filled in as FileInfoFormat / DirectoryInfoFormat lay it out:
// widths count characters, not bytes; the hour is taken modulo 24.
std::string FileInfoLine(const FileEntryInfo& entry);

}  // namespace locale
