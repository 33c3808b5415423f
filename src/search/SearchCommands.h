// The commands of the "Suchen" menu, enabled only while a text or hex window is
// selected; the last search of each kind of window, offered by the dialog.
#pragma once

#include "search/SearchDialogs.h"
#include "search/SearchRequest.h"
#include "tv/Objects.h"

namespace search {

inline constexpr tv::ushort cmSearch = 110;
inline constexpr tv::ushort cmSearchAgain = 111;
inline constexpr tv::ushort cmGoTo = 112;

// Called as a text or hex window is selected or deselected.
void EnableSearchCommands(bool enable);

TSearchRequest& LastSearchOf(WindowKind kind);

}  // namespace search
