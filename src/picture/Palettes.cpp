#include "picture/Palettes.h"

#include <cmath>

namespace picture {

namespace {

// Two bits per component: the low-intensity bit from 15 on, the high one from 96 on,
// both from 176 on.
std::uint8_t EgaBits(std::uint8_t component, std::uint8_t lowBit, std::uint8_t highBit) {
  if (component >= 176) return lowBit | highBit;
  if (component >= 96) return highBit;
  if (component >= 15) return lowBit;
  return 0;
}

}  // namespace


std::uint8_t EgaColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return EgaBits(red, 0x20, 0x04) | EgaBits(green, 0x10, 0x02) | EgaBits(blue, 0x08, 0x01);
}

std::uint8_t ColorBrightness(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  const double brightness = (0.30 * red + 0.58 * green) + 0.11 * blue;
  return static_cast<std::uint8_t>(std::floor(brightness + 0.5));
}

}  // namespace picture
