/*
 * Renders a checkerboard for each output protocol and searches the resulting string for the escape
 * sequences that place and draw it. No terminal is involved; the fixture only fixes TERM so that
 * the output does not depend on where the tests run.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "host/video/TerminalPicture.h"

namespace host::video {
namespace {

RgbImage Checkerboard() {
  RgbImage image{64, 48, {}};
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Squares are 8 pixels wide, and neighbours differ because the sum of their indices changes
      // parity.
      const std::uint8_t v = ((x / 8 + y / 8) % 2) ? 0xFF : 0x00;
      image.rgb.insert(image.rgb.end(), {v, static_cast<std::uint8_t>(v / 2), 0x20});
    }
  }
  return image;
}

class TerminalPictureTest : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv("TERM", "xterm-256color", 1); }
};

TEST_F(TerminalPictureTest, SymbolsArePlacedRowByRowInTheArea) {
  const std::string out = RenderForTerminal(Checkerboard(), {PixelProtocol::Symbols, {6, 2, 20, 5}, 0, 0});
  // Areas count from 0 but cursor positions from 1: left 6 becomes column 7, and top 2 with 5 rows
  // becomes rows 3 to 7.
  for (int row = 3; row <= 7; ++row) {
    EXPECT_NE(out.find("\x1b[" + std::to_string(row) + ";7H"), std::string::npos) << row;
  }
  EXPECT_EQ(out.find("\x1b[8;7H"), std::string::npos);
  EXPECT_EQ(out.find('\n'), std::string::npos);
  EXPECT_NE(out.find("\x1b[38;"), std::string::npos);  // coloured
}

TEST_F(TerminalPictureTest, SymbolsForATerminalWithoutUtf8AreAscii) {
  const std::string blocks = RenderForTerminal(Checkerboard(), {PixelProtocol::Symbols, {0, 0, 20, 5}, 0, 0});
  EXPECT_NE(blocks.find_first_of("\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8D\x8E\x8F"), std::string::npos)
      << "block symbols hold bytes that an 8-bit terminal reads as controls";
  const std::string ascii = RenderForTerminal(Checkerboard(), {PixelProtocol::Symbols, {0, 0, 20, 5}, 0, 0, false});
  EXPECT_FALSE(ascii.empty());
  // Without the cast, bytes from 80h up would be negative where char is signed and would pass.
  for (const char c : ascii) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
}

TEST_F(TerminalPictureTest, GraphicsProtocolsPrintAnImage) {
  const std::string sixel = RenderForTerminal(Checkerboard(), {PixelProtocol::Sixel, {0, 0, 16, 6}, 8, 16});
  // Searching backwards from position 0 can match only at the start, so this requires the cursor
  // move to come first.
  EXPECT_EQ(sixel.rfind("\x1b[1;1H", 0), 0u);
  EXPECT_NE(sixel.find("\x1bP"), std::string::npos);
  EXPECT_NE(sixel.find('q'), std::string::npos);
  const std::string kitty = RenderForTerminal(Checkerboard(), {PixelProtocol::Kitty, {2, 1, 16, 6}, 8, 16});
  EXPECT_EQ(kitty.rfind("\x1b[2;3H", 0), 0u);
  EXPECT_NE(kitty.find("\x1b_G"), std::string::npos);
}

}  // namespace
}  // namespace host::video
