// The commands of the "Suchen" menu, enabled only while a text or hex window is
// selected.
#pragma once

#include <set>

#include "search/SearchDialogs.h"
#include "tv/Objects.h"

namespace search {

inline constexpr tv::ushort cmSearch = 110;
inline constexpr tv::ushort cmSearchAgain = 111;
inline constexpr tv::ushort cmGoTo = 112;

inline const std::set<tv::ushort> kSearchCommands = {cmSearch, cmSearchAgain, cmGoTo};

}  // namespace search
