// The commands of the "Ansicht" menu. Each is enabled while a window that handles it is
// selected: the window turns on its own set as it gets the focus (TView::enableCommands).
#pragma once

#include <set>

#include "tv/Objects.h"

namespace services {

inline constexpr tv::ushort cmWrapLines = 120;    // "Zeilen umbrechen"
inline constexpr tv::ushort cmLineNumbers = 121;  // "Zeilennummern"
inline constexpr tv::ushort cmFollowEnd = 122;    // "Ende verfolgen"
inline constexpr tv::ushort cmFilterLines = 123;  // "Zeilen filtern..."
inline constexpr tv::ushort cmKeyHelp = 124;      // "Tasten": every key of the program

// The commands that only a window handles, off until one is selected.
inline const std::set<tv::ushort> kWindowViewCommands = {cmWrapLines, cmLineNumbers, cmFollowEnd, cmFilterLines};

}  // namespace services
