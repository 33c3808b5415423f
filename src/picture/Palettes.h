// Colours for the adapters: EGA palette values and the brightness that Hercules
// dithering lights pixels by.
#pragma once

#include <array>
#include <cstdint>

namespace picture {

// The EGA palette register value (rgbRGB) nearest to a colour of 0-255 components.
std::uint8_t EgaColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

// 0.30 red + 0.58 green + 0.11 blue, rounded, halves upwards: 0 to 252.
std::uint8_t ColorBrightness(std::uint8_t red, std::uint8_t green, std::uint8_t blue);


}  // namespace picture
