/*
 * Drives an emulated display adapter the way a DOS program would, through mode sets, ports and
 * video memory, and checks the picture that results. A picture test selects a graphics mode,
 * writes bytes at computed offsets, calls RenderScreen and compares single pixels, so one check
 * covers both memory layout and colour lookup. RenderScreen gives an empty optional while the
 * adapter shows text, so value() is called only after a graphics mode is set. Adapters are local
 * to a test, so no state passes between tests.
 */
#include <gtest/gtest.h>

#include "host/video/AdapterKind.h"
#include "host/video/EmulatedAdapter.h"
#include "host/video/ScreenImage.h"

namespace host::video {
namespace {

// Copies the three colour bytes so that they compare with a plain array. The coordinates are not
// checked here, so callers assert a dimension of the image first.
std::array<std::uint8_t, 3> PixelAt(const RgbImage& image, int x, int y) {
  const std::uint8_t* p = image.Pixel(x, y);
  return {p[0], p[1], p[2]};
}

void SelectPlanes(EmulatedAdapter& adapter, std::uint8_t mask) {
  // The index port chooses the sequencer register that the following data write lands in, so the
  // order matters.
  adapter.WritePort(kSequencerIndexPort, kMapMaskRegister);
  adapter.WritePort(kSequencerDataPort, mask);
}

TEST(AdapterKindTest, TheSettingNamesTheAdapter) {
  struct Case {
    const char* setting;
    std::optional<AdapterKind> kind;
  };
  const Case cases[] = {
      {"vga", AdapterKind::Vga}, {"ega", AdapterKind::Ega},          {"hercules", AdapterKind::Hercules},
      {"cga", AdapterKind::Cga}, {"vga-mono", AdapterKind::VgaMono}, {"VGA-Mono", AdapterKind::VgaMono},
      {"", std::nullopt},        {"mda", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(AdapterKindFromSetting(c.setting), c.kind) << c.setting;
}

TEST(EmulatedAdapterTest, PlanarWritesReachThePlanesOfTheMapMask) {
  EmulatedAdapter adapter(AdapterKind::Vga);
  ASSERT_TRUE(adapter.ProgramMode(0x12));
  // 05h is 0101 in binary, which opens planes 0 and 2 and shuts 1 and 3.
  SelectPlanes(adapter, 0x05);
  adapter.WriteMemory(kGraphicsSegment, 80 + 1, 0x80);  // row 1, pixel 8
  SelectPlanes(adapter, 0x08);
  // Only plane 3 is open now, so this write to the same address leaves the 80h in planes 0 and 2.
  adapter.WriteMemory(kGraphicsSegment, 80 + 1, 0x40);  // row 1, pixel 9
  EXPECT_EQ(adapter.PlaneByte(0, 81), 0x80);
  EXPECT_EQ(adapter.PlaneByte(1, 81), 0x00);
  EXPECT_EQ(adapter.PlaneByte(2, 81), 0x80);
  EXPECT_EQ(adapter.PlaneByte(3, 81), 0x40);

  const RgbImage screen = RenderScreen(adapter).value();
  ASSERT_EQ(screen.width, 640);
  ASSERT_EQ(screen.height, 480);
  EXPECT_EQ(PixelAt(screen, 8, 1), (std::array<std::uint8_t, 3>{0xAA, 0x00, 0xAA}));  // colour 5, magenta
  EXPECT_EQ(PixelAt(screen, 9, 1), (std::array<std::uint8_t, 3>{0x55, 0x55, 0x55}));  // colour 8, dark grey
  EXPECT_EQ(PixelAt(screen, 10, 1), (std::array<std::uint8_t, 3>{0, 0, 0}));
}

TEST(EmulatedAdapterTest, AnEgaShowsItsPaletteRegistersAsRgbRGB) {
  EmulatedAdapter adapter(AdapterKind::Ega);
  ASSERT_TRUE(adapter.ProgramMode(0x10));
  // 14h is 010100 in rgbRGB order, so g and R are set. A capital bit adds AAh and a small one 55h,
  // which gives AAh, 55h, 00h.
  adapter.SetPaletteRegister(0, 0x14);       // brown
  adapter.SetDac(0x14, {0x3F, 0x3F, 0x3F});  // no DAC on an EGA
  const RgbImage screen = RenderScreen(adapter).value();
  ASSERT_EQ(screen.height, 350);
  // Nothing was drawn, so even the last pixel has colour 0 and shows palette register 0.
  EXPECT_EQ(PixelAt(screen, 639, 349), (std::array<std::uint8_t, 3>{0xAA, 0x55, 0x00}));
}

TEST(EmulatedAdapterTest, Mode13hIsOneBytePerPixelThroughTheDac) {
  EmulatedAdapter adapter(AdapterKind::Vga);
  ASSERT_TRUE(adapter.ProgramMode(0x13));
  adapter.SetDac(7, {0x3F, 0x20, 0x01});
  adapter.WriteMemory(kGraphicsSegment, 199 * 320 + 319, 7);
  const RgbImage screen = RenderScreen(adapter).value();
  ASSERT_EQ(screen.width, 320);
  // Six-bit levels stretch to eight bits: 3Fh becomes 255, 20h becomes 32 * 255 / 63 = 129.5,
  // rounded to 130, and 01h becomes 4.
  EXPECT_EQ(PixelAt(screen, 319, 199), (std::array<std::uint8_t, 3>{255, 130, 4}));
  EXPECT_EQ(ToRgba(screen).size(), 320u * 200 * 4);
  EXPECT_EQ(ToRgba(screen)[(199 * 320 + 319) * 4 + 3], 0xFF);
}

TEST(EmulatedAdapterTest, TextModesShowNoPicture) {
  for (AdapterKind kind : {AdapterKind::Vga, AdapterKind::Ega, AdapterKind::Cga, AdapterKind::Hercules}) {
    EXPECT_FALSE(RenderScreen(EmulatedAdapter(kind)).has_value()) << int(kind);
  }
}

void ProgramHerculesGraphics(EmulatedAdapter& adapter, std::uint8_t config, std::uint8_t mode) {
  // Register 1 is 2Dh, 45 characters of 16 pixels, hence 720 across. Register 6 is 57h, 87 rows,
  // and register 9 is 3, four lines to a row, hence 348 down.
  static constexpr std::array<std::uint8_t, 12> kCrtc{0x35, 0x2D, 0x2E, 0x07, 0x5B, 0x02,
                                                      0x57, 0x57, 0x02, 0x03, 0x00, 0x00};
  // The configuration goes first because it decides which bits of the later mode write may take
  // effect.
  adapter.WritePort(kHerculesConfigPort, config);
  for (std::uint8_t r = 0; r < kCrtc.size(); ++r) {
    adapter.WritePort(kHerculesCrtcIndexPort, r);
    adapter.WritePort(kHerculesCrtcDataPort, kCrtc[r]);
  }
  adapter.WritePort(kHerculesModePort, mode);
}

TEST(EmulatedAdapterTest, HerculesGraphicsFollowTheCrtcAndFourBanks) {
  EmulatedAdapter adapter(AdapterKind::Hercules);
  ProgramHerculesGraphics(adapter, kHerculesAllowGraphics, 0x0A);
  // Blanks the first page, so the checks for black pixels do not depend on what the memory held at
  // the start.
  for (std::uint16_t offset = 0; offset < 0x8000; ++offset) adapter.WriteMemory(kHerculesSegment, offset, 0);
  adapter.WriteMemory(kHerculesSegment, 0x2000 * 1 + 0, 0x80);             // (0, 1)
  adapter.WriteMemory(kHerculesSegment, 0x2000 * 3 + 90 * 86 + 89, 0x01);  // (719, 347)
  const RgbImage screen = RenderScreen(adapter).value();
  ASSERT_EQ(screen.width, 720);
  ASSERT_EQ(screen.height, 348);
  EXPECT_EQ(PixelAt(screen, 0, 1)[0], 0xFF);
  EXPECT_EQ(PixelAt(screen, 719, 347)[0], 0xFF);
  EXPECT_EQ(PixelAt(screen, 0, 0)[0], 0);
  EXPECT_EQ(PixelAt(screen, 1, 1)[0], 0);
}

TEST(EmulatedAdapterTest, HerculesGraphicsNeedTheConfigurationSwitch) {
  EmulatedAdapter adapter(AdapterKind::Hercules);
  ProgramHerculesGraphics(adapter, 0x00, 0x0A);
  EXPECT_FALSE(RenderScreen(adapter).has_value());
  ProgramHerculesGraphics(adapter, kHerculesAllowGraphics, 0x8A);  // second page asked, not allowed
  adapter.WriteMemory(kHerculesSegment, 0x8000, 0x12);
  EXPECT_EQ(adapter.ReadMemory(kHerculesSegment, 0x8000), 0xFF);  // nothing answers there
  EXPECT_EQ(adapter.HerculesByte(0x8000), 0);
  EXPECT_EQ(adapter.HerculesDisplayedPage(), 0u);
  EXPECT_TRUE(adapter.ProgramMode(0x07));  // the BIOS mode set turns graphics off
  EXPECT_FALSE(RenderScreen(adapter).has_value());
}

}  // namespace
}  // namespace host::video
