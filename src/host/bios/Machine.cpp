/*
 * Emulates the BIOS data area and routes port and memory access to an emulated video adapter. Each
 * access goes through SwitchedOn, which powers the machine on at first use, so no caller has to do
 * it beforehand.
 */
#include "host/bios/Machine.h"

namespace host::bios {

namespace {

constexpr std::uint8_t kColourTextModeControl = 0x29;  // 80 columns, video on, blinking

TMachine& SwitchedOn() {
  if (!Machine().adapter) PowerOn(video::AdapterKindFromEnvironment());
  return Machine();
}

}  // namespace

void PowerOn(video::AdapterKind kind) {
  TMachine& machine = Machine();
  // A repeated call replaces the adapter, so references obtained from VideoAdapter earlier become
  // invalid.
  machine.adapter = std::make_unique<video::EmulatedAdapter>(kind);
  machine.dataArea.fill(0);
  // Written after the fill, which would otherwise wipe it.
  machine.dataArea[kVideoModeByte] = machine.adapter->Mode();
  machine.dataArea[kModeControlCopy] = kColourTextModeControl;
}

video::EmulatedAdapter& VideoAdapter() { return *SwitchedOn().adapter; }

// Offsets wrap at 256: 0x149 reads the byte at 0x49.
std::uint8_t ReadBiosData(std::uint16_t offset) { return SwitchedOn().dataArea[offset & 0xFF]; }

void WriteBiosData(std::uint16_t offset, std::uint8_t value) { SwitchedOn().dataArea[offset & 0xFF] = value; }

void OutPort(std::uint16_t port, std::uint8_t value) { VideoAdapter().WritePort(port, value); }

void PokeBiosData(std::uint16_t offset, std::uint8_t value) { WriteBiosData(offset, value); }

std::uint8_t PeekByte(std::uint16_t segment, std::uint16_t offset) {
  // Offsets from 0x100 up go to the adapter instead of wrapping.
  if (segment == kBiosDataSegment && offset < 0x100) return ReadBiosData(offset);
  return VideoAdapter().ReadMemory(segment, offset);
}

}  // namespace host::bios
