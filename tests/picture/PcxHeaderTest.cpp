/*
 * Checks that PCX header fields are read from the raw bytes, and that the picture kind and height
 * are derived from them. Each test builds header bytes with chosen fields, copies them into a
 * PcxHeader and asks the accessors or the free functions.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PictureTestSupport.h"
#include "picture/PcxHeader.h"

namespace picture {
namespace {

using testing::PcxHeaderBytes;

// std::copy does no bounds check, so the input must not be longer than the header's own array.
PcxHeader HeaderOf(const testing::Bytes& bytes) {
  PcxHeader header;
  std::copy(bytes.begin(), bytes.end(), header.bytes.begin());
  return header;
}

TEST(PcxHeaderTest, FieldsAreLittleEndianAtTheirOffsets) {
  testing::Bytes bytes = PcxHeaderBytes(
      {.bitsPerPixel = 1, .planes = 4, .bytesPerLine = 0x0506, .ymin = 0x0102, .ymax = 0x0304, .colormap = {}});
  // The colour map starts at offset 16 with three bytes an entry, so entry 15 lies at 16 + 45.
  bytes[16 + 45] = 0xAA;
  bytes[16 + 46] = 0xBB;
  bytes[16 + 47] = 0xCC;
  const PcxHeader header = HeaderOf(bytes);
  EXPECT_EQ(header.BitsPerPixel(), 1);
  EXPECT_EQ(header.NPlanes(), 4);
  EXPECT_EQ(header.Ymin(), 0x0102);
  EXPECT_EQ(header.Ymax(), 0x0304);
  EXPECT_EQ(header.BytesPerLine(), 0x0506);
  EXPECT_EQ(header.Colormap(15).red, 0xAA);
  EXPECT_EQ(header.Colormap(15).green, 0xBB);
  EXPECT_EQ(header.Colormap(15).blue, 0xCC);
}

TEST(PcxHeaderTest, OnlyTwoKindsAreShown) {
  struct Case {
    std::uint8_t bits, planes;
    PcxPictureKind kind;
  };
  // Bits and planes must match as a pair: 8 bits with 3 planes is refused although 8 bits with 1
  // plane is shown.
  const Case cases[] = {
      {8, 1, PcxPictureKind::Colors256},   {1, 4, PcxPictureKind::Colors16},    {1, 1, PcxPictureKind::Unsupported},
      {1, 3, PcxPictureKind::Unsupported}, {2, 1, PcxPictureKind::Unsupported}, {4, 1, PcxPictureKind::Unsupported},
      {8, 3, PcxPictureKind::Unsupported}, {8, 4, PcxPictureKind::Unsupported},
  };
  for (const Case& c : cases) {
    const PcxHeader header = HeaderOf(PcxHeaderBytes({.bitsPerPixel = c.bits, .planes = c.planes}));
    EXPECT_EQ(PcxKind(header), c.kind) << int(c.bits) << " bits, " << int(c.planes) << " planes";
  }
}

TEST(PcxHeaderTest, HeightWrapsAsAnUnsignedDifference) {
  struct Case {
    std::uint16_t ymin, ymax;
    std::uint32_t height;
  };
  // The difference wraps at 16 bits and 1 is added in 32: for 5..4 it is 65535 + 1 = 65536, and
  // for FFFFh..0 it is 1 + 1 = 2.
  const Case cases[] = {{0, 0, 1}, {0, 479, 480}, {10, 209, 200}, {5, 4, 65536}, {0xFFFF, 0, 2}};
  for (const Case& c : cases) {
    const PcxHeader header = HeaderOf(PcxHeaderBytes({.ymin = c.ymin, .ymax = c.ymax}));
    EXPECT_EQ(PictureHeight(header), c.height) << c.ymin << ".." << c.ymax;
  }
}

}  // namespace
}  // namespace picture
