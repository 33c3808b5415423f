/*
 * Checks that PrintableGlyph yields something that fills one cell: ordinary characters stay, C0
 * codes and DEL become their CP437 pictures, and what has no single cell becomes U+FFFD.
 */
#include "host/cells/PrintableGlyph.h"
#include "utf8/Cp437.h"

#include <gtest/gtest.h>

namespace host {
namespace {

TEST(PrintableGlyph, OneCellOrAReplacement) {
  struct Case {
    char32_t ch;
    char32_t shown;
  };
  const Case cases[] = {
      {U'a', U'a'},         {U'ä', U'ä'},          {U'€', U'€'},          {0x0001, 0x263A},  // C0 as CP437
      {0x007F, 0x2302},     {0x0085, 0xFFFD},      {0x4E2D, 0xFFFD},      // C1, wide
      {0x0308, 0xFFFD},     {0x200B, 0xFFFD},      {0xE000, 0xFFFD},      // combining, format, private use
      {0x0378, 0xFFFD},     {0xD800, 0xFFFD},      {0x110000, 0xFFFD},    // unassigned, surrogate, past the end
      {0x1F600, 0xFFFD},    {0x00A0, 0x00A0},      {0x2591, 0x2591},
  };
  for (const Case& c : cases) EXPECT_EQ(PrintableGlyph(c.ch), c.shown) << std::hex << static_cast<unsigned>(c.ch);
}

TEST(PrintableGlyph, EveryCp437GlyphShowsAsItself) {
  // The counter is wider than a byte, since an unsigned char would wrap from FFh to 0 and never
  // end the loop.
  for (unsigned byte = 0x01; byte <= 0xFF; ++byte)
    EXPECT_EQ(PrintableGlyph(utf8::Cp437Glyph(static_cast<unsigned char>(byte))), utf8::Cp437Glyph(static_cast<unsigned char>(byte)))
        << std::hex << byte;
}

}  // namespace
}  // namespace host
