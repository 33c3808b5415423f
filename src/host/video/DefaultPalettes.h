// What the video BIOS loads into the palette registers and the DAC on a mode set.
#pragma once

#include <array>
#include <cstdint>

namespace host::video {

// One DAC register: red, green, blue, 0 to 63 each.
struct DacColor {
  std::uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const DacColor&) const = default;
};

using DacTable = std::array<DacColor, 256>;
using PaletteRegisters = std::array<std::uint8_t, 16>;

// The palette registers of the 16-colour modes: the EGA's colours in rgbRGB form.
inline constexpr PaletteRegisters kDefaultPaletteRegisters{0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                                           0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};

// The 64 EGA colours (register n = rgbRGB value n), repeated over all 256 registers:
// the DAC of the text and 16-colour modes.
const DacTable& DefaultDac16();

// The DAC of mode 13h: 16 CGA colours, 16 greys, 216 colours of 24 hues in three
// intensities and three saturations, 8 black.
const DacTable& DefaultDac256();

// The colour that an EGA shows for a 6-bit rgbRGB value, as 0 to 63 components.
DacColor EgaRgbToDac(std::uint8_t rgbRGB);

}  // namespace host::video
