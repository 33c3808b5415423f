/*
 * Prepares the screen for each way of showing a picture. A mode is set first; then the header's 16
 * colours or the 256-colour palette are either loaded through INT 10h or turned into brightness
 * values in the shared state. PlotDithered later compares those values with its draws, and
 * CollectPlaneBits fills the line buffer sized here.
 */
#include "picture/PictureState.h"
#include "picture/SetUps.h"

#include <algorithm>
#include <array>

#include "host/bios/VideoBios.h"
#include "picture/Adapters.h"
#include "picture/Palettes.h"
#include "picture/PcxReader.h"
#include "picture/PixelWriters.h"

namespace picture {

namespace {

constexpr unsigned kPlaneBitsWidth = 720;

using Palette256 = std::array<std::uint8_t, kPcx256PaletteSize>;

void SetBrightness(unsigned index, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  TPictureState& state = State();
  state.Brightness[index] = ColorBrightness(red, green, blue);
  state.MaxBrightness = std::max(state.MaxBrightness, state.Brightness[index]);
}

// SetBrightness only ever raises MaxBrightness, so an earlier picture's maximum has to be cleared
// first.
void ClearBrightness() {
  State().Brightness.fill(0);
  State().MaxBrightness = 0;
}

}  // namespace

void SetUpVga16() {
  SetGraphicsMode(0x12);
  const PcxHeader& header = CurrentPcxHeader();
  std::array<std::uint8_t, 17> registers{};
  host::bios::Registers read;
  // Function 1009h returns the 16 palette registers and the overscan register, hence 17 bytes.
  read.ax = 0x1009;
  read.esDx = registers;
  host::bios::Int10h(read);
  for (unsigned i = 0; i < 16; ++i) {
    const PcxRgb color = header.Colormap(i);
    host::bios::Registers set;
    set.ax = 0x1010;
    // A colour index reaches the DAC through its palette register, so colour i must be stored at
    // the entry that register i names, which need not be i.
    set.bx = registers[i];
    // The DAC takes six bits a component: 255 / 4 = 63.
    set.dx = host::bios::Registers::Word(color.red / 4, 0);
    set.cx = host::bios::Registers::Word(color.green / 4, color.blue / 4);
    host::bios::Int10h(set);
  }
}

void SetUpEga16() {
  SetGraphicsMode(0x10);
  const PcxHeader& header = CurrentPcxHeader();
  for (unsigned i = 0; i < 16; ++i) {
    const PcxRgb color = header.Colormap(i);
    host::bios::Registers set;
    set.ax = 0x1000;
    // The colour goes into BH and the register number into BL.
    set.bx = host::bios::Registers::Word(EgaColor(color.red, color.green, color.blue), static_cast<std::uint8_t>(i));
    host::bios::Int10h(set);
  }
}

void SetUpVga256() {
  SetGraphicsMode(0x13);
  Palette256 palette{};
  ReadPcx256Palette(palette);
  for (std::uint8_t& value : palette) value /= 4;
  host::bios::Registers set;
  set.ax = 0x1012;
  set.bx = 0;
  set.cx = 256;
  set.esDx = palette;
  host::bios::Int10h(set);
}

void SetUpHercules16() {
  SetGraphicsMode(kHerculesGraphicsMode);
  ClearBrightness();
  const PcxHeader& header = CurrentPcxHeader();
  for (unsigned i = 0; i < 16; ++i) {
    const PcxRgb color = header.Colormap(i);
    SetBrightness(i, color.red, color.green, color.blue);
  }
  // Each plane byte holds eight pixels, capped at the screen width: 80 bytes give 640 pixels, 100
  // bytes give 720 instead of 800.
  State().PlaneBits.assign(std::min(8u * header.BytesPerLine(), kPlaneBitsWidth), 0);
}

void SetUpHercules256() {
  SetGraphicsMode(kHerculesGraphicsMode);
  ClearBrightness();
  Palette256 palette{};
  ReadPcx256Palette(palette);
  // The components keep their full eight bits here, as they go into the brightness and not into a
  // DAC.
  for (unsigned i = 0; i < 256; ++i) SetBrightness(i, palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]);
}

}  // namespace picture
