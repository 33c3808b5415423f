/*
 * Finds out which adapter is present and switches it to a graphics mode, through BIOS calls or,
 * for Hercules, through the ports. Each mode change also stores the number of lines in the shared
 * picture state.
 */
#include "picture/PictureState.h"
#include "picture/Adapters.h"

#include <array>

#include "host/bios/Machine.h"
#include "host/bios/VideoBios.h"
#include "host/video/EmulatedAdapter.h"

namespace picture {

namespace {

using host::bios::OutPort;
namespace video = host::video;

constexpr std::uint16_t kHerculesPageBytes = 0x8000;
constexpr std::uint8_t kHerculesGraphicsOn = 0x0A;  // graphics, display on, first page

void SetHerculesGraphics() {
  static constexpr std::array<std::uint8_t, 12> kCrtc{0x35, 0x2D, 0x2E, 0x07, 0x5B, 0x02,
                                                      0x57, 0x57, 0x02, 0x03, 0x00, 0x00};
  // The configuration port must allow graphics before the mode port can select them.
  OutPort(video::kHerculesConfigPort, video::kHerculesAllowGraphics);
  OutPort(video::kHerculesModePort, video::kHerculesGraphics);
  for (std::uint8_t r = 0; r < kCrtc.size(); ++r) {
    OutPort(video::kHerculesCrtcIndexPort, r);
    OutPort(video::kHerculesCrtcDataPort, kCrtc[r]);
  }
  for (std::uint16_t offset = 0; offset < kHerculesPageBytes; ++offset) {
    host::bios::PokeByte(video::kHerculesSegment, offset, 0);
  }
  // The display is turned on last, when the CRTC is programmed and the page is cleared.
  OutPort(video::kHerculesModePort, kHerculesGraphicsOn);
  host::bios::PokeByte(host::bios::kBiosDataSegment, host::bios::kModeControlCopy, kHerculesGraphicsOn);
}

std::uint16_t LinesOf(std::uint8_t mode) {
  switch (mode) {
    case 0x10:
      return 350;
    case 0x12:
      return 480;
    default:
      return 200;
  }
}

}  // namespace


bool HasVga() {
  host::bios::Registers regs;
  regs.ax = 0x1A00;
  host::bios::Int10h(regs);
  return regs.al() == 0x1A;
}

bool HasEga() {
  host::bios::Registers regs;
  regs.ax = 0x1200;
  regs.bx = 0x0010;
  host::bios::Int10h(regs);
  // BL went in as 10h and an EGA BIOS overwrites it. A VGA BIOS does so too, so this alone does
  // not tell the two apart.
  return regs.bl() != 0x10;
}

void SetGraphicsMode(std::uint8_t mode) {
  if (mode == kHerculesGraphicsMode) {
    SetHerculesGraphics();
    // The CRTC table shows 57h = 87 character rows of 4 lines each, which makes 348.
    State().RowLimit = 348;
    return;
  }
  host::bios::Registers regs;
  regs.ax = mode;
  host::bios::Int10h(regs);
  State().RowLimit = LinesOf(mode);
}

}  // namespace picture
