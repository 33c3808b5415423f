/*
 * Calls the emulated video BIOS through Int10h with register values, as a DOS program would, and
 * checks the registers returned, the BIOS data area and the adapter behind it. The machine is
 * shared by all tests, so each starts with PowerOn for the adapter it needs. Call wraps one
 * interrupt, and SetMode and PaletteRegisters build on it.
 */
#include <gtest/gtest.h>

#include <array>

#include "host/bios/Machine.h"
#include "host/bios/VideoBios.h"
#include "host/video/ScreenImage.h"

namespace host::bios {
namespace {

using video::AdapterKind;
using video::DacColor;

// Int10h changes regs in place, and the copy returned carries the answers. The span stands for the
// buffer at ES:DX and also bounds it.
Registers Call(std::uint16_t ax, std::uint16_t bx = 0, std::uint16_t cx = 0, std::uint16_t dx = 0,
               std::span<std::uint8_t> esDx = {}) {
  Registers regs{ax, bx, cx, dx, esDx};
  Int10h(regs);
  return regs;
}

// The mode number alone in AX leaves AH at 0, the function that sets a mode.
void SetMode(std::uint8_t mode) { Call(mode); }

// The service fills 16 palette registers and then the overscan colour, hence 17 bytes.
std::array<std::uint8_t, 17> PaletteRegisters() {
  std::array<std::uint8_t, 17> registers{};
  Call(0x1009, 0, 0, 0, registers);
  return registers;
}

TEST(VideoBiosTest, EachAdapterAnswersTheIdentificationCallsAsItsBiosWould) {
  struct Case {
    AdapterKind kind;
    bool vga, ega;
    std::uint8_t startMode;
  };
  const Case cases[] = {
      {AdapterKind::Vga, true, true, 3},   {AdapterKind::VgaMono, true, true, 7},    {AdapterKind::Ega, false, true, 3},
      {AdapterKind::Cga, false, false, 3}, {AdapterKind::Hercules, false, false, 7},
  };
  for (const Case& c : cases) {
    PowerOn(c.kind);
    EXPECT_EQ(Call(0x1A00).al() == 0x1A, c.vga) << int(c.kind);
    // A BIOS without this service leaves BL at the 10h passed in, so a changed BL shows that it
    // answered.
    EXPECT_EQ(Call(0x1200, 0x0010).bl() != 0x10, c.ega) << int(c.kind);
    EXPECT_EQ(VideoMode(), c.startMode) << int(c.kind);
    EXPECT_EQ(PeekByte(kBiosDataSegment, kVideoModeByte), c.startMode) << int(c.kind);
  }
}

TEST(VideoBiosTest, AModeSetLeavesTheBiosDefaultsAndClearedMemory) {
  PowerOn(AdapterKind::Vga);
  SetMode(0x12);
  PokeByte(video::kGraphicsSegment, 0, 0xFF);
  // Spoils palette register 0 (BL = 0, BH = 3Fh) and, below, DAC entry 14h, so the second mode set
  // has something to restore.
  Call(0x1000, 0x3F00);
  Call(0x1010, 0x0014, 0x0102, 0x0300);
  SetMode(0x12);
  EXPECT_EQ(VideoMode(), 0x12);
  // Colour 6 maps to 14h and colours 8 to 15 to 38h to 3Fh; the last byte is the overscan.
  const std::array<std::uint8_t, 17> expected{0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38,
                                              0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x00};
  EXPECT_EQ(PaletteRegisters(), expected);
  const video::EmulatedAdapter& adapter = VideoAdapter();
  EXPECT_EQ(adapter.Dac(0x14), (DacColor{0x2A, 0x15, 0x00}));  // brown
  // 38h sets only the three low-intensity bits rgb, each worth 15h.
  EXPECT_EQ(adapter.Dac(0x38), (DacColor{0x15, 0x15, 0x15}));
  EXPECT_EQ(adapter.Dac(0x3F), (DacColor{0x3F, 0x3F, 0x3F}));
  EXPECT_EQ(adapter.PlaneByte(0, 0), 0);
  EXPECT_EQ(adapter.MapMask(), 0x0F);
}

TEST(VideoBiosTest, Mode13hHasTheDefault256ColourDac) {
  PowerOn(AdapterKind::Vga);
  SetMode(0x13);
  const video::EmulatedAdapter& adapter = VideoAdapter();
  EXPECT_EQ(adapter.Dac(6), (DacColor{0x2A, 0x15, 0x00}));
  EXPECT_EQ(adapter.Dac(16), (DacColor{0, 0, 0}));
  // Entries 16 to 31 are a grey ramp, followed from 32 by the hues.
  EXPECT_EQ(adapter.Dac(23), (DacColor{0x18, 0x18, 0x18}));
  EXPECT_EQ(adapter.Dac(31), (DacColor{0x3F, 0x3F, 0x3F}));
  EXPECT_EQ(adapter.Dac(32), (DacColor{0x00, 0x00, 0x3F}));
  EXPECT_EQ(adapter.Dac(40), (DacColor{0x3F, 0x00, 0x00}));
  EXPECT_EQ(adapter.Dac(104), (DacColor{0x00, 0x00, 0x1C}));
  EXPECT_EQ(adapter.Dac(247), (DacColor{0x0B, 0x0C, 0x10}));
  EXPECT_EQ(adapter.Dac(248), (DacColor{0, 0, 0}));
}

TEST(VideoBiosTest, AModeSetWithBit7KeepsTheMemory) {
  PowerOn(AdapterKind::Vga);
  SetMode(0x13);
  PokeByte(video::kGraphicsSegment, 100, 0x42);
  // 93h is mode 13h with bit 7 set.
  Call(0x0093);
  EXPECT_EQ(VideoMode(), 0x13);
  EXPECT_EQ(PeekByte(video::kGraphicsSegment, 100), 0x42);
}

TEST(VideoBiosTest, AModeTheAdapterLacksChangesNothing) {
  struct Case {
    AdapterKind kind;
    std::uint8_t mode;
  };
  const Case cases[] = {{AdapterKind::Ega, 0x13},
                        {AdapterKind::Ega, 0x12},
                        {AdapterKind::Cga, 0x10},
                        {AdapterKind::Hercules, 0x03},
                        {AdapterKind::Cga, 0x07}};
  for (const Case& c : cases) {
    PowerOn(c.kind);
    // The start mode differs by adapter, so it is read instead of assumed.
    const std::uint8_t before = VideoMode();
    SetMode(c.mode);
    EXPECT_EQ(VideoMode(), before) << int(c.kind) << " mode " << int(c.mode);
    EXPECT_EQ(VideoAdapter().Mode(), before);
  }
}

TEST(VideoBiosTest, DacServicesTakeSixBitsAndStopAtTheEndOfTheTable) {
  PowerOn(AdapterKind::Vga);
  SetMode(0x13);
  // Only the low six bits count: 41h becomes 01h and 7Fh becomes 3Fh. Red comes from DH, green
  // from CH and blue from CL.
  Call(0x1010, 0x00FE, 0x7F20, 0x4100);  // DH 41h, CH 7Fh, CL 20h
  EXPECT_EQ(VideoAdapter().Dac(0xFE), (DacColor{0x01, 0x3F, 0x20}));

  std::array<std::uint8_t, 9> table{1, 2, 3, 4, 5, 6, 7, 8, 9};
  // The count asks for 256 entries but the buffer holds 9 bytes, so three are stored, and the
  // index wraps from 255 to 0.
  Call(0x1012, 0x00FF, 256, 0, table);  // three entries given: 255, then 0 and 1
  EXPECT_EQ(VideoAdapter().Dac(0xFF), (DacColor{1, 2, 3}));
  EXPECT_EQ(VideoAdapter().Dac(0), (DacColor{4, 5, 6}));
  EXPECT_EQ(VideoAdapter().Dac(1), (DacColor{7, 8, 9}));
  // Entry 2 still has its default, which shows that nothing past the buffer was used.
  EXPECT_EQ(VideoAdapter().Dac(2), video::DefaultDac256()[2]);
}

TEST(VideoBiosTest, AnEgaHasPaletteRegistersButNoDac) {
  PowerOn(AdapterKind::Ega);
  SetMode(0x10);
  Call(0x1000, 0x2405);  // register 5 := 24h (bright red)
  Call(0x1010, 0x0024, 0, 0x3F00);
  EXPECT_EQ(VideoAdapter().PaletteRegister(5), 0x24);
  std::array<std::uint8_t, 17> registers{};
  // The filler differs from any value the service should store, so an untouched buffer can be
  // recognised.
  registers.fill(0xEE);
  Call(0x1009, 0, 0, 0, registers);
  EXPECT_EQ(registers[0], 0xEE);  // a VGA service
  // BH = 0 reports a colour adapter and BL = 3 reports 256 KB of memory.
  EXPECT_EQ(Call(0x1200, 0x0010).bx, 0x0003);
}

TEST(VideoBiosTest, ModeSetsKeepTheModeControlCopy) {
  PowerOn(AdapterKind::Hercules);
  // 0Ah has the graphics bit, bit 1, set; the mode set must replace it with the text value 29h,
  // where that bit is clear.
  PokeByte(kBiosDataSegment, kModeControlCopy, 0x0A);
  SetMode(0x07);
  EXPECT_EQ(ReadBiosData(kModeControlCopy), 0x29);
}

}  // namespace
}  // namespace host::bios
