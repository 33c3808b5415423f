/*
 * Answers a video BIOS call by picking a handler from AH; the handler takes its arguments from the
 * caller's registers and puts any results back there. The handlers keep no state of their own:
 * they work on the machine's one adapter, and setting a mode also updates the BIOS data area. What
 * the adapter is capable of is checked before results are written.
 */
#include "host/bios/VideoBios.h"

#include <algorithm>

#include "host/bios/Machine.h"

namespace host::bios {

namespace {

constexpr std::uint8_t kTextModeControl = 0x29;
constexpr std::uint8_t kVgaColourDisplay = 0x08;
constexpr std::uint8_t kVgaMonoDisplay = 0x07;
constexpr std::uint8_t kMonochromeText = 0x07;
constexpr std::uint8_t kEgaMemory256K = 0x03;
constexpr std::uint8_t kEgaSwitches = 0x09;

bool IsTextMode(std::uint8_t mode) { return mode <= 0x03 || mode == kMonochromeText; }

// AL = 83h asks for mode 3 with the clear flag false. A mode the adapter refuses returns before
// the data area is written, so the mode byte is not changed by a failed call.
void SetMode(std::uint8_t al) {
  const auto mode = static_cast<std::uint8_t>(al & 0x7F);
  if (!VideoAdapter().ProgramMode(mode, (al & 0x80) == 0)) return;
  WriteBiosData(kVideoModeByte, mode);
  if (IsTextMode(mode)) WriteBiosData(kModeControlCopy, kTextModeControl);
}

// Entries 0 to 15 are the palette and entry 16 is the overscan; a shorter buffer gets only the
// entries that fit.
void ReadPaletteRegisters(Registers& regs) {
  const video::EmulatedAdapter& adapter = VideoAdapter();
  const std::size_t count = std::min<std::size_t>(regs.esDx.size(), 17);
  for (std::size_t i = 0; i < count; ++i) {
    regs.esDx[i] = i < 16 ? adapter.PaletteRegister(static_cast<unsigned>(i)) : adapter.Overscan();
  }
}

void SetDacBlock(const Registers& regs) {
  // The DAC's write index wraps after register 255; the table bounds the count.
  const std::size_t count = std::min<std::size_t>(regs.cx, regs.esDx.size() / 3);
  // With CX = 5 and a 10-byte table, three registers are set and the tenth byte is ignored.
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* rgb = &regs.esDx[i * 3];
    VideoAdapter().SetDac(static_cast<unsigned>(regs.bx + i), {rgb[0], rgb[1], rgb[2]});
  }
}

void PaletteService(Registers& regs) {
  video::EmulatedAdapter& adapter = VideoAdapter();
  if (!adapter.HasEgaFunctions()) return;
  if (regs.al() == 0x00) {
    adapter.SetPaletteRegister(regs.bl(), regs.bh());
    return;
  }
  // Setting a palette register needs only EGA functions, so it is handled above this check; the
  // services below need VGA.
  if (!adapter.HasVgaFunctions()) return;
  switch (regs.al()) {
    case 0x09:
      ReadPaletteRegisters(regs);
      break;
    case 0x10:
      adapter.SetDac(regs.bx, {regs.dh(), regs.ch(), regs.cl()});
      break;
    case 0x12:
      SetDacBlock(regs);
      break;
    default:
      break;
  }
}

void EgaInformation(Registers& regs) {
  const video::EmulatedAdapter& adapter = VideoAdapter();
  if (regs.bl() != 0x10 || !adapter.HasEgaFunctions()) return;
  // Mono or colour follows the mode now set, not the kind of adapter.
  regs.SetBh(adapter.Mode() == kMonochromeText ? 1 : 0);
  regs.SetBl(kEgaMemory256K);
  regs.cx = kEgaSwitches;
}

void DisplayCombination(Registers& regs) {
  const video::EmulatedAdapter& adapter = VideoAdapter();
  if (regs.al() != 0x00 || !adapter.HasVgaFunctions()) return;
  regs.SetAl(0x1A);
  // Assigning the whole of BX also clears BH.
  regs.bx = adapter.Kind() == video::AdapterKind::VgaMono ? kVgaMonoDisplay : kVgaColourDisplay;
}

}  // namespace

void Int10h(Registers& regs) {
  switch (regs.ah()) {
    case 0x00:
      SetMode(regs.al());
      break;
    case 0x10:
      PaletteService(regs);
      break;
    case 0x12:
      EgaInformation(regs);
      break;
    case 0x1A:
      DisplayCombination(regs);
      break;
    default:
      break;
  }
}

}  // namespace host::bios
