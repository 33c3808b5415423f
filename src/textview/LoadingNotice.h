// The notice over the desktop while a text window reads the start of its file.
#pragma once

#include <string_view>

namespace textview {

inline constexpr int kLoadingNoticeWidth = 21;
inline constexpr int kLoadingNoticeHeight = 5;
inline constexpr std::string_view kLoadingNotice = "\r\x03Lade Datei...\r\x03";

}  // namespace textview
