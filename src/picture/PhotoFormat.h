// Which pictures beside PCX the viewer shows, told by their names.
#pragma once

#include <optional>
#include <string_view>

namespace picture {

enum class PhotoFormat : int { Png, Jpeg, Gif, Bmp, Webp };

// The format of an upper-cased extension (".PNG", ".JPG", ".JPEG", ".GIF", ".BMP",
// ".WEBP"); nothing for any other.
std::optional<PhotoFormat> PhotoFormatOf(std::string_view extension);

}  // namespace picture
