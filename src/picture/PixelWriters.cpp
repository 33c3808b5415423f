/*
 * Puts decoded bytes into emulated video memory, or into the shared PlaneBits line buffer, with
 * one function per screen layout. They share a signature, so that any of them can be installed as
 * the state's PixelWriter. The Hercules ones depend on a set-up that has filled Brightness or
 * sized PlaneBits beforehand.
 */
#include "picture/PictureState.h"
#include "picture/PixelWriters.h"

#include "host/bios/Machine.h"
#include "host/video/EmulatedAdapter.h"
#include "picture/Dither.h"
#include "picture/Palettes.h"

namespace picture {

namespace {

constexpr std::uint16_t kHerculesWidth = 720;
constexpr std::uint16_t kHerculesHeight = 348;
constexpr std::uint16_t kHerculesBank = 0x2000;
constexpr std::uint16_t kHerculesRowBytes = 90;

}  // namespace


void PutLinearByte(std::uint16_t column, std::uint16_t line, std::uint8_t value) {
  // Without this check a byte past column 319 would land at the start of the next line.
  if (column < 320) {
    host::bios::PokeByte(host::video::kGraphicsSegment, static_cast<std::uint16_t>(line * 320 + column), value);
  }
}

void PutPlanarByte(std::uint16_t column, std::uint16_t line, std::uint8_t value) {
  if (column < 80) {
    host::bios::PokeByte(host::video::kGraphicsSegment, static_cast<std::uint16_t>(line * 80 + column), value);
  }
}

void CollectPlaneBits(std::uint16_t column, std::uint16_t, std::uint8_t value) {
  std::vector<std::uint8_t>& planeBits = State().PlaneBits;
  const std::size_t first = static_cast<std::size_t>(column) * 8;
  for (std::size_t bit = 0; bit < 8 && first + bit < planeBits.size(); ++bit) {
    std::uint8_t& pixel = planeBits[first + bit];
    // Older bits move down as each plane's bit enters at bit 3, so after four planes the first one
    // is bit 0: bits 1, 0, 1, 1 in turn give 8, 4, 10, 13.
    pixel = static_cast<std::uint8_t>(pixel >> 1 | ((value >> (7 - bit)) & 1) << 3);
  }
}

void PlotDithered(std::uint16_t column, std::uint16_t line, std::uint8_t value) {
  if (column >= kHerculesWidth || line >= kHerculesHeight) return;
  // Lines are interleaved over four banks: pixel (10, 5) is in bank 1 at 0x2000 + 90 * 1 + 1 =
  // 0x205B, with mask 0x20.
  const auto offset =
      static_cast<std::uint16_t>(kHerculesBank * (line % 4) + kHerculesRowBytes * (line / 4) + column / 8);
  const auto mask = static_cast<std::uint8_t>(0x80 >> (column % 8));
  const std::uint8_t old = host::bios::PeekByte(host::video::kHerculesSegment, offset);
  const TPictureState& state = State();
  const bool lit = state.Brightness[value] > Dither().DrawBelow(state.MaxBrightness);
  host::bios::PokeByte(host::video::kHerculesSegment, offset,
                       static_cast<std::uint8_t>(lit ? old | mask : old & ~mask));
}

}  // namespace picture
