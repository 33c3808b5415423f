// Showing the open picture full-screen in a graphics mode of the machine's adapter,
// with the framework shut down meanwhile, until a key is pressed.
#pragma once

#include <cstdint>
#include <string_view>

#include "picture/PictureHost.h"

namespace picture {

inline constexpr std::string_view kUnsupportedFormatText = "    Ununterstütztes PCX-Format!";
inline constexpr std::string_view kNoVgaForFormatText = "Unterstützte Grafikkarte für dieses Bildformat!";
inline constexpr std::string_view kUnsupportedAdapterText = "Ununterstützte Grafikkarte!";


// Shows the picture that OpenPcxFile opened and always closes it. A picture that cannot
// be shown is refused with a message before the display is touched. Does nothing when
// no picture is open. On return the framework runs again; the caller redraws.
void ShowPicture(PictureHost& host);

}  // namespace picture
