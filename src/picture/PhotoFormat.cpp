/*
 * Looks an extension up in a small table by exact comparison, so a lower-case ".png" or a name
 * without its dot finds nothing, while ".JPG" and ".JPEG" both give Jpeg.
 */
#include "picture/PhotoFormat.h"

#include <array>
#include <utility>

namespace picture {

namespace {

constexpr std::array<std::pair<std::string_view, PhotoFormat>, 6> kExtensions{{
    {".PNG", PhotoFormat::Png},
    {".JPG", PhotoFormat::Jpeg},
    {".JPEG", PhotoFormat::Jpeg},
    {".GIF", PhotoFormat::Gif},
    {".BMP", PhotoFormat::Bmp},
    {".WEBP", PhotoFormat::Webp},
}};

}  // namespace

std::optional<PhotoFormat> PhotoFormatOf(std::string_view extension) {
  for (const auto& [name, format] : kExtensions)
    if (extension == name) return format;
  return std::nullopt;
}

}  // namespace picture
