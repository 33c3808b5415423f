#include "hexview/HexFormat.h"

#include <gtest/gtest.h>

namespace {

TEST(HexFormat, ByteAndLongDigits) {
  EXPECT_EQ(HexByte(0x00), "00");
  EXPECT_EQ(HexByte(0x0D), "0D");
  EXPECT_EQ(HexByte(0xAF), "AF");
  EXPECT_EQ(HexByte(0xFF), "FF");
  EXPECT_EQ(HexLong(0xABCDEF12, 8), "ABCDEF12");
  EXPECT_EQ(HexLong(0x12345, 5), "12345");
  EXPECT_EQ(HexLong(0xFFFFF, 5), "FFFFF");
  EXPECT_EQ(HexLong(0x100010, 5), "00010");
  EXPECT_EQ(HexLong(0x1A, 2), "1A");
  EXPECT_EQ(HexLong(0x1A, 0), "");
}

TEST(HexFormat, RowOfSixteenLettersIsSeventyEightCharacters) {
  HexRowBytes bytes;
  for (int j = 0; j < 16; ++j) bytes[j] = 'A' + j;
  const std::string row = HexRow(0, bytes);
  EXPECT_EQ(row, "00000  41 42 43 44 \xB3 45 46 47 48 \xB3 49 4A 4B 4C \xB3 4D 4E 4F 50  ABCDEFGHIJKLMNOP");
  EXPECT_EQ(row.size(), 78u);
}

TEST(HexFormat, BytesNotShownAreBlanksAndControlBytesStayUnchanged) {
  HexRowBytes bytes;
  bytes.fill(kNoByte);
  bytes[0] = 0x00;
  bytes[1] = 0x0D;
  bytes[4] = 0xFF;
  const std::string row = HexRow(0x12340, bytes);
  EXPECT_EQ(row, std::string("12340  00 0D       \xB3 FF          \xB3             \xB3              ") +
                     std::string("\x00\x0D  \xFF           ", 16));
}

}  // namespace
