/*
 * Checks the colour arithmetic against worked values, then the random draws used with it. The
 * generator cases depend on order, since each draw advances the state that the next one starts
 * from.
 */
#include <gtest/gtest.h>

#include "picture/Dither.h"
#include "picture/Palettes.h"

namespace picture {
namespace {

TEST(PalettesTest, EgaColorTakesTwoBitsPerComponent) {
  struct Case {
    std::uint8_t r, g, b, value;
  };
  // The levels change at 15, 96 and 176. For red, level 1 sets 20h, level 2 sets 04h and level 3
  // both, so 176 gives 24h.
  const Case cases[] = {
      {85, 85, 85, 0x38},    {170, 85, 0, 0x14}, {255, 255, 255, 0x3F}, {0, 0, 0, 0x00},
      {14, 14, 14, 0x00},    {15, 0, 0, 0x20},   {0, 15, 0, 0x10},      {0, 0, 15, 0x08},
      {95, 95, 95, 0x38},    {96, 0, 0, 0x04},   {0, 96, 0, 0x02},      {0, 0, 96, 0x01},
      {175, 175, 175, 0x07}, {176, 0, 0, 0x24},  {0, 176, 0, 0x12},     {0, 0, 176, 0x09},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EgaColor(c.r, c.g, c.b), c.value) << int(c.r) << "," << int(c.g) << "," << int(c.b);
  }
}

TEST(PalettesTest, BrightnessWeighsGreenAt058AndRoundsHalvesUp) {
  struct Case {
    std::uint8_t r, g, b, brightness;
  };
  // The weighted sum is rounded once: white gives 252, though its three parts rounded singly (77,
  // 148, 28) add up to 253.
  const Case cases[] = {
      {255, 255, 255, 252}, {0, 0, 0, 0},  {255, 0, 0, 77}, {0, 255, 0, 148}, {0, 0, 255, 28},  {5, 0, 0, 2},
      {0, 75, 0, 44},       {0, 0, 50, 6}, {1, 1, 1, 1},    {0, 0, 4, 0},     {85, 85, 85, 84}, {100, 100, 0, 88},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ColorBrightness(c.r, c.g, c.b), c.brightness) << int(c.r) << "," << int(c.g) << "," << int(c.b);
  }
}

TEST(DitherTest, DrawsTheUpperHalfOfALinearCongruentialState) {
  DitherGenerator generator;
  EXPECT_EQ(generator.DrawBelow(1000), 0);   // state 1
  // The draw is the remainder of the upper half: 2056 % 1000 is 56.
  EXPECT_EQ(generator.DrawBelow(1000), 56);  // state 08088406h: 2056
  EXPECT_EQ(generator.State(), 0x08088406u);
  EXPECT_EQ(generator.DrawBelow(252), 233);  // state DC6DAC1Fh: 56429
  EXPECT_EQ(generator.State(), 0xDC6DAC1Fu);
}

// A bound of zero must not reach the division, yet has to cost one step, or later draws would
// shift.
TEST(DitherTest, ADrawBelowZeroYieldsZeroAndStillAdvances) {
  DitherGenerator a, b;
  EXPECT_EQ(a.DrawBelow(0), 0);
  b.DrawBelow(17);
  EXPECT_EQ(a.State(), b.State());
  EXPECT_EQ(a.DrawBelow(1000), b.DrawBelow(1000));
}

}  // namespace
}  // namespace picture
