/*
 * Models a display adapter in memory: its modes, registers, colours and display memory. A mode set
 * chooses the memory map and resets the registers; window_ is derived from the map and the
 * sequencer's mask, and has to be renewed whenever either changes. It points straight at the
 * memory when a write has a single destination. Reads and writes by segment and offset go by the
 * map instead and do not use it. The Hercules has registers and a text page of its own and no
 * graphics map.
 */
#include "host/video/EmulatedAdapter.h"

#include <bit>

#include <algorithm>

namespace host::video {

namespace {

constexpr std::uint8_t kMode13h = 0x13;
constexpr std::uint8_t kMonochromeText = 0x07;
constexpr std::uint8_t kHerculesTextModeControl = 0x29;  // text, video on, blinking
constexpr std::array<std::uint8_t, kHerculesCrtcRegisters> kHerculesTextCrtc{0x61, 0x50, 0x52, 0x0F, 0x19, 0x06,
                                                                             0x19, 0x19, 0x02, 0x0D, 0x0B, 0x0C};

bool IsColourText(std::uint8_t mode) { return mode <= 0x03; }
bool IsPlanarGraphics(std::uint8_t mode) { return mode == 0x10 || mode == 0x12; }

// This must be a mode that SupportsMode accepts for the kind, because the constructor does not
// look at the result of ProgramMode.
std::uint8_t InitialMode(AdapterKind kind) {
  return kind == AdapterKind::Hercules || kind == AdapterKind::VgaMono ? kMonochromeText : 0x03;
}

PaletteRegisters IdentityPalette() {
  PaletteRegisters registers{};
  for (unsigned i = 0; i < registers.size(); ++i) registers[i] = static_cast<std::uint8_t>(i);
  return registers;
}

}  // namespace

// The memory comes zeroed: only the Hercules text page needs its blanks.
EmulatedAdapter::EmulatedAdapter(AdapterKind kind) : kind_(kind) {
  ProgramMode(InitialMode(kind), false);
  BlankHerculesText();
}

bool EmulatedAdapter::SupportsMode(std::uint8_t mode) const {
  switch (kind_) {
    case AdapterKind::Vga:
    case AdapterKind::VgaMono:
      return IsColourText(mode) || mode == kMonochromeText || IsPlanarGraphics(mode) || mode == kMode13h;
    case AdapterKind::Ega:
      return IsColourText(mode) || mode == kMonochromeText || mode == 0x10;
    case AdapterKind::Cga:
      return IsColourText(mode);
    case AdapterKind::Hercules:
      return mode == kMonochromeText;
  }
  return false;
}

bool EmulatedAdapter::ProgramMode(std::uint8_t mode, bool clearMemory) {
  // Refused before anything is touched, so the current mode, registers and memory stay as they
  // were.
  if (!SupportsMode(mode)) return false;
  mode_ = mode;
  map_ = mode == kMode13h ? MemoryMap::Linear : IsPlanarGraphics(mode) ? MemoryMap::Planar : MemoryMap::None;
  // The third value is the map mask: 0x0F lets a write reach all four planes, so a planar mode
  // starts without a window.
  sequencer_ = {0x03, 0x01, 0x0F, 0x00, 0x06};
  palette_ = mode == kMode13h ? IdentityPalette() : kDefaultPaletteRegisters;
  overscan_ = 0;
  dac_ = mode == kMode13h ? DefaultDac256() : DefaultDac16();
  if (kind_ == AdapterKind::Hercules) {
    herculesMode_ = kHerculesTextModeControl;
    crtc_ = kHerculesTextCrtc;
  }
  if (clearMemory) ClearMemory();
  // Comes after map_ and sequencer_ are set, since the window follows from both.
  UpdateWindow();
  return true;
}

void EmulatedAdapter::UpdateWindow() {
  const std::uint8_t mask = MapMask();
  // Subtracting 1 and masking removes the lowest set bit, so 0 is left only for a single plane:
  // 0x04 passes and selects plane 2, while 0x06 leaves 0x04 and fails.
  const bool onePlane = mask != 0 && (mask & (mask - 1)) == 0;
  window_ = map_ == MemoryMap::Linear              ? Linear()
            : map_ == MemoryMap::Planar && onePlane ? Plane(static_cast<unsigned>(std::countr_zero(mask)))
                                                    : nullptr;
}

void EmulatedAdapter::ClearMemory() {
  memory_.Clear();
  BlankHerculesText();
}

void EmulatedAdapter::BlankHerculesText() {
  if (kind_ != AdapterKind::Hercules) return;
  // Each cell is a character byte and an attribute byte, 4000 bytes for the page.
  for (std::size_t i = 0; i < 80 * 25 * 2; i += 2) {
    Hercules()[i] = ' ';
    Hercules()[i + 1] = 0x07;
  }
}

// The index wraps at 256 and the components keep six bits, so 0x40 is stored as 0.
void EmulatedAdapter::SetDac(unsigned index, DacColor color) {
  dac_[index & 0xFF] = {static_cast<std::uint8_t>(color.red & 0x3F), static_cast<std::uint8_t>(color.green & 0x3F),
                        static_cast<std::uint8_t>(color.blue & 0x3F)};
}

void EmulatedAdapter::WritePort(std::uint16_t port, std::uint8_t value) {
  if (HasEgaFunctions()) WriteVgaPort(port, value);
  if (kind_ == AdapterKind::Hercules) WriteHerculesPort(port, value);
}

void EmulatedAdapter::WriteVgaPort(std::uint16_t port, std::uint8_t value) {
  if (port == kSequencerIndexPort) {
    sequencerIndex_ = value;
  } else if (port == kSequencerDataPort && sequencerIndex_ < sequencer_.size()) {
    // The index stays selected, so further data writes go to the same register; data for an index
    // past the last register is dropped.
    sequencer_[sequencerIndex_] = value;
    UpdateWindow();
  }
}

void EmulatedAdapter::WriteHerculesPort(std::uint16_t port, std::uint8_t value) {
  switch (port) {
    case kHerculesCrtcIndexPort:
      crtcIndex_ = value;
      break;
    case kHerculesCrtcDataPort:
      if (crtcIndex_ < kHerculesCrtcRegisters) crtc_[crtcIndex_] = value;
      break;
    case kHerculesModePort:
      herculesMode_ = value;
      break;
    case kHerculesConfigPort:
      herculesConfig_ = value;
      break;
    default:
      break;
  }
}

void EmulatedAdapter::WriteOtherMemory(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
  if (segment == kGraphicsSegment && map_ == MemoryMap::Linear) {
    Linear()[offset] = value;
  } else if (segment == kGraphicsSegment && map_ == MemoryMap::Planar) {
    const std::uint8_t mask = MapMask();
    // One byte goes to each plane whose bit is set: mask 0x05 writes planes 0 and 2, and mask 0
    // writes nothing.
    for (unsigned p = 0; p < kPlanes; ++p) {
      if (mask & (1u << p)) Plane(p)[offset] = value;
    }
  } else if (segment == kHerculesSegment && kind_ == AdapterKind::Hercules) {
    // The second page takes writes only while the configuration register allows it; otherwise they
    // are dropped, and reads there give 0xFF.
    if (offset < kHerculesPageSize || (herculesConfig_ & kHerculesAllowSecondPage)) Hercules()[offset] = value;
  }
}

std::uint8_t EmulatedAdapter::ReadMemory(std::uint16_t segment, std::uint16_t offset) const {
  if (segment == kGraphicsSegment && map_ == MemoryMap::Linear) return Linear()[offset];
  // Planar reads come from plane 0, the read map the BIOS selects.
  if (segment == kGraphicsSegment && map_ == MemoryMap::Planar) return Plane(0)[offset];
  if (segment == kHerculesSegment && kind_ == AdapterKind::Hercules) {
    if (offset < kHerculesPageSize || (herculesConfig_ & kHerculesAllowSecondPage)) return Hercules()[offset];
  }
  return 0xFF;
}

unsigned EmulatedAdapter::HerculesDisplayedPage() const {
  // Both registers must agree: the mode register asks for the second page and the configuration
  // register permits it.
  return (herculesMode_ & kHerculesSecondPage) && (herculesConfig_ & kHerculesAllowSecondPage) ? 1 : 0;
}

}  // namespace host::video
