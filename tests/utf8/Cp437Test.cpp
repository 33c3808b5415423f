/*
 * Pins the CP437 table from byte to glyph and back. The way back covers only bytes from 80h on and
 * answers 0 for the rest.
 */
#include "utf8/Cp437.h"

#include <gtest/gtest.h>

namespace utf8 {
namespace {

TEST(Cp437, GlyphsOfControlsLettersAndLines) {
  EXPECT_EQ(Cp437Glyph(0x00), U' ');
  EXPECT_EQ(Cp437Glyph(0x01), U'☺');
  EXPECT_EQ(Cp437Glyph(0x1F), U'▼');
  EXPECT_EQ(Cp437Glyph('A'), U'A');
  EXPECT_EQ(Cp437Glyph(0x7F), U'⌂');
  EXPECT_EQ(Cp437Glyph(0x84), U'ä');
  EXPECT_EQ(Cp437Glyph(0xB0), U'░');
  EXPECT_EQ(Cp437Glyph(0xC9), U'╔');
  EXPECT_EQ(Cp437Glyph(0xE1), U'ß');
  EXPECT_EQ(Cp437Glyph(0xFF), 0x00A0);
}

// The round trip also shows that no two high bytes share a glyph.
TEST(Cp437, EveryHighByteComesBackFromItsGlyph) {
  for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
    const char32_t glyph = Cp437Glyph(static_cast<unsigned char>(byte));
    EXPECT_EQ(Cp437HighByte(glyph), byte) << std::hex << byte;
    EXPECT_TRUE(IsCp437Glyph(glyph));
  }
  // The letter has a CP437 byte, but 61h lies below the high half.
  EXPECT_EQ(Cp437HighByte(U'a'), 0);
  EXPECT_EQ(Cp437HighByte(U'€'), 0);
  EXPECT_TRUE(IsCp437Glyph(U'☺'));
  EXPECT_FALSE(IsCp437Glyph(U'€'));
  // Byte 01h shows as a smiley, so the control character itself is no glyph.
  EXPECT_FALSE(IsCp437Glyph(0x0001));
}

}  // namespace
}  // namespace utf8
