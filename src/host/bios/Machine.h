// The emulated PC's video hardware and its BIOS data area. The machine is switched on
// at first use with the adapter named by VELUTIX_VIDEO; tests switch it on with the
// adapter they need.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "host/video/AdapterKind.h"
#include "host/video/EmulatedAdapter.h"

namespace host::bios {

// Offsets in the BIOS data area at segment 0040h.
inline constexpr std::uint16_t kVideoModeByte = 0x49;
inline constexpr std::uint16_t kModeControlCopy = 0x65;

// The emulated PC: its video adapter (none until it is switched on) and its BIOS data
// area at segment 0040h.
struct TMachine {
  std::unique_ptr<video::EmulatedAdapter> adapter;
  std::array<std::uint8_t, 256> dataArea{};
};

// The one machine of the run. Inline, so that the pixel writers reach the adapter
// without a call.
[[nodiscard]] inline TMachine& Machine() {
  static TMachine machine;
  return machine;
}

// A fresh adapter of the given kind in its start-up text mode, and the BIOS data area
// to match.
void PowerOn(video::AdapterKind kind);

[[nodiscard]] video::EmulatedAdapter& VideoAdapter();

[[nodiscard]] std::uint8_t ReadBiosData(std::uint16_t offset);
void WriteBiosData(std::uint16_t offset, std::uint8_t value);

// The BIOS video mode byte (0040:0049).
[[nodiscard]] inline std::uint8_t VideoMode() { return ReadBiosData(kVideoModeByte); }

// The machine's port and memory bus: the video adapter's ports and memory, and the BIOS
// data area at segment 0040h.
inline constexpr std::uint16_t kBiosDataSegment = 0x0040;
void OutPort(std::uint16_t port, std::uint8_t value);
void PokeBiosData(std::uint16_t offset, std::uint8_t value);
inline void PokeByte(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
  if (segment == kBiosDataSegment && offset < 0x100)
    PokeBiosData(offset, value);
  else
    (Machine().adapter ? *Machine().adapter : VideoAdapter()).WriteMemory(segment, offset, value);
}
[[nodiscard]] std::uint8_t PeekByte(std::uint16_t segment, std::uint16_t offset);

}  // namespace host::bios
