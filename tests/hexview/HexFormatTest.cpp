/*
 * Checks the text of a hex dump row piece by piece: single bytes and offsets as digits, how many
 * digits a file's offsets need, and where a byte's digits and character stand in the row. The
 * offset width ties these together, since each further digit moves all later columns right by one.
 */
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
  // Only the lowest digits asked for are kept, so the leading 1 is dropped.
  EXPECT_EQ(HexLong(0x100010, 5), "00010");
  EXPECT_EQ(HexLong(0x1A, 2), "1A");
  EXPECT_EQ(HexLong(0x1A, 0), "");
  EXPECT_EQ(HexLong(0x123456789AB, 11), "123456789AB");
  EXPECT_EQ(HexLong(0xFEDCBA9876543210, 16), "FEDCBA9876543210");
}

TEST(HexFormat, OffsetsHaveFiveDigitsOrAsManyAsTheLastOffsetNeeds) {
  // The last offset is the length minus one: 0x100000 bytes end at 0xFFFFF, five digits, while one
  // byte more needs 0x100000, six digits.
  const std::pair<std::uint64_t, int> cases[] = {
      {1, 5},          {0x100000, 5},        {0x100001, 6},          {5000000, 6},
      {0x1000000, 6},  {0x1000001, 7},       {std::uint64_t{1} << 40, 10}, {UINT64_MAX, 16},
  };
  for (const auto& [length, digits] : cases) EXPECT_EQ(HexOffsetDigits(length), digits) << length;
}

TEST(HexFormat, MoreOffsetDigitsWidenTheRow) {
  HexRowBytes bytes;
  bytes.fill(kNoByte);
  bytes[0] = 'A';
  bytes[15] = 'P';
  const std::string row = HexRow(0x4C4B30, 6, bytes);
  EXPECT_EQ(row, "4C4B30  41          \xB3             \xB3             \xB3          50  A              P");
  EXPECT_EQ(static_cast<int>(row.size()), HexRowWidth(6));
  EXPECT_EQ(HexRowWidth(6), 79);
  EXPECT_EQ(row.substr(static_cast<std::size_t>(HexDigitsColumn(15, 6)), 2), "50");
  EXPECT_EQ(row[static_cast<std::size_t>(HexCharColumn(15, 6))], 'P');
  // Five digits and two blanks come before the first byte, and the 16 characters take the last
  // columns of the 78.
  EXPECT_EQ(HexDigitsColumn(0, 5), 7);
  EXPECT_EQ(HexCharColumn(0, 5), 62);
}

TEST(HexFormat, RowOfSixteenLettersIsSeventyEightCharacters) {
  HexRowBytes bytes;
  for (int j = 0; j < 16; ++j) bytes[j] = 'A' + j;
  const std::string row = HexRow(0, 5, bytes);
  EXPECT_EQ(row, "00000  41 42 43 44 \xB3 45 46 47 48 \xB3 49 4A 4B 4C \xB3 4D 4E 4F 50  ABCDEFGHIJKLMNOP");
  EXPECT_EQ(row.size(), 78u);
}

TEST(HexFormat, BytesNotShownAreBlanksAndControlBytesStayUnchanged) {
  HexRowBytes bytes;
  bytes.fill(kNoByte);
  bytes[0] = 0x00;
  bytes[1] = 0x0D;
  bytes[4] = 0xFF;
  const std::string row = HexRow(0x12340, 5, bytes);
  // The second part is built with its length, because it begins with a zero byte that would
  // otherwise end the string at once.
  EXPECT_EQ(row, std::string("12340  00 0D       \xB3 FF          \xB3             \xB3              ") +
                     std::string("\x00\x0D  \xFF           ", 16));
}

}  // namespace
