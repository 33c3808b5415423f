/*
 * Computes two tables of 256 DAC colours: one repeats the 64 EGA colours, the other joins CGA
 * colours, greys and circles of hues. Each table is built at the first call of its getter and
 * shared by reference afterwards.
 */
#include "host/video/DefaultPalettes.h"

namespace host::video {

namespace {

// The high bit adds 0x2A and the low bit 0x15, so both together give 0x3F, the brightest a DAC
// component can be.
std::uint8_t EgaComponent(std::uint8_t rgbRGB, int highBit, int lowBit) {
  return static_cast<std::uint8_t>(((rgbRGB >> highBit) & 1) * 0x2A + ((rgbRGB >> lowBit) & 1) * 0x15);
}

DacTable MakeDac16() {
  DacTable table{};
  for (unsigned i = 0; i < table.size(); ++i) table[i] = EgaRgbToDac(static_cast<std::uint8_t>(i & 0x3F));
  return table;
}

// Five levels of one intensity and saturation; the 24 hues run from blue through
// magenta, red, yellow, green and cyan back towards blue.
using Levels = std::array<std::uint8_t, 5>;

// The digits of a hue are indexes into `l`: with the levels 00 10 1F 2F 3F, the hue {4, 1, 0}
// becomes red 3F, green 10, blue 00.
void AppendHueCircle(DacTable& table, unsigned& next, const Levels& l) {
  static constexpr std::array<std::array<std::uint8_t, 3>, 24> kHues{{
      {0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3}, {4, 0, 2}, {4, 0, 1},
      {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0}, {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0},
      {0, 4, 0}, {0, 4, 1}, {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4},
  }};
  for (const auto& hue : kHues) table[next++] = {l[hue[0]], l[hue[1]], l[hue[2]]};
}

DacTable MakeDac256() {
  static constexpr std::array<std::uint8_t, 16> kCgaOrder{0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                                          0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
  static constexpr std::array<std::uint8_t, 16> kGreys{0x00, 0x05, 0x08, 0x0B, 0x0E, 0x11, 0x14, 0x18,
                                                       0x1C, 0x20, 0x24, 0x28, 0x2D, 0x32, 0x38, 0x3F};
  static constexpr std::array<Levels, 9> kLevels{{
      {0x00, 0x10, 0x1F, 0x2F, 0x3F},
      {0x1F, 0x27, 0x2F, 0x37, 0x3F},
      {0x2D, 0x31, 0x36, 0x3A, 0x3F},
      {0x00, 0x07, 0x0E, 0x15, 0x1C},
      {0x0E, 0x11, 0x15, 0x18, 0x1C},
      {0x14, 0x16, 0x18, 0x1A, 0x1C},
      {0x00, 0x04, 0x08, 0x0C, 0x10},
      {0x08, 0x0A, 0x0C, 0x0E, 0x10},
      {0x0B, 0x0C, 0x0D, 0x0F, 0x10},
  }};
  DacTable table{};
  unsigned next = 0;
  for (std::uint8_t value : kCgaOrder) table[next++] = EgaRgbToDac(value);
  for (std::uint8_t grey : kGreys) table[next++] = {grey, grey, grey};
  // Nine circles of 24 hues fill registers 32 to 247, with `next` carried from one to the next.
  for (const Levels& levels : kLevels) AppendHueCircle(table, next, levels);
  return table;  // the last 8 registers stay black
}

}  // namespace

DacColor EgaRgbToDac(std::uint8_t rgbRGB) {
  // For 0x14, bit 2 gives red 0x2A and bit 4 gives green 0x15 with no blue: brown.
  return {EgaComponent(rgbRGB, 2, 5), EgaComponent(rgbRGB, 1, 4), EgaComponent(rgbRGB, 0, 3)};
}

const DacTable& DefaultDac16() {
  static const DacTable table = MakeDac16();
  return table;
}

const DacTable& DefaultDac256() {
  static const DacTable table = MakeDac256();
  return table;
}

}  // namespace host::video
