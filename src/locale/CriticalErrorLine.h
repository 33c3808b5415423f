// The bottom line that the system-error handler shows while it waits for Enter or Esc.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "tv/Texts.h"

namespace locale {

using tv::kCriticalErrorLineWidth;

// Attributes of the line: white on red with the highlighted parts yellow on red, or black
// on white for both on a monochrome screen.
inline constexpr std::uint8_t kErrorLineNormal = 0x4F, kErrorLineHighlight = 0x4E;
inline constexpr std::uint8_t kErrorLineMono = 0x70;

using tv::CriticalErrorLineCells;

// 80 cells: blanks, the message (UTF-8, shown literally) from column 1 and the prompt
// ending in column 78. A message that would run into the prompt is cut before it.
CriticalErrorLineCells CriticalErrorLine(std::string_view message, bool monochrome);

}  // namespace locale
