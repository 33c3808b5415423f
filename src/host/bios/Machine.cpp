#include "host/bios/Machine.h"

#include <array>
#include <memory>

namespace host::bios {

namespace {

constexpr std::uint8_t kColourTextModeControl = 0x29;  // 80 columns, video on, blinking

struct MachineState {
  std::unique_ptr<video::EmulatedAdapter> adapter;
  std::array<std::uint8_t, 256> dataArea{};
};

MachineState theMachine;

MachineState& SwitchedOn() {
  if (!theMachine.adapter) PowerOn(video::AdapterKindFromEnvironment());
  return theMachine;
}

}  // namespace

void PowerOn(video::AdapterKind kind) {
  theMachine.adapter = std::make_unique<video::EmulatedAdapter>(kind);
  PoweredAdapter = theMachine.adapter.get();
  theMachine.dataArea.fill(0);
  theMachine.dataArea[kVideoModeByte] = theMachine.adapter->Mode();
  theMachine.dataArea[kModeControlCopy] = kColourTextModeControl;
}

video::EmulatedAdapter& VideoAdapter() { return *SwitchedOn().adapter; }

std::uint8_t ReadBiosData(std::uint16_t offset) { return SwitchedOn().dataArea[offset & 0xFF]; }

void WriteBiosData(std::uint16_t offset, std::uint8_t value) { SwitchedOn().dataArea[offset & 0xFF] = value; }

void OutPort(std::uint16_t port, std::uint8_t value) { VideoAdapter().WritePort(port, value); }

void PokeBiosData(std::uint16_t offset, std::uint8_t value) { WriteBiosData(offset, value); }

std::uint8_t PeekByte(std::uint16_t segment, std::uint16_t offset) {
  if (segment == kBiosDataSegment && offset < 0x100) return ReadBiosData(offset);
  return VideoAdapter().ReadMemory(segment, offset);
}

}  // namespace host::bios
