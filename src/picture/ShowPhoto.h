// Showing a PNG, JPEG, GIF, BMP or WebP picture over the whole terminal in its own
// proportions until a key is pressed, with the framework shut down meanwhile. The
// emulated adapter takes no part.
#pragma once

#include <string>
#include <string_view>

#include "picture/PhotoFormat.h"
#include "picture/PictureHost.h"

namespace picture {

inline constexpr std::string_view kUnreadablePhotoText = "Bilddatei kann nicht gelesen werden!";

// Decodes the file first: one that cannot be read is refused with a message before the
// display is touched. The caller redraws afterwards.
void ShowPhoto(PictureHost& host, const std::string& path, PhotoFormat format);

}  // namespace picture
