/*
 * Derives the palette entry, kind and height of a picture from the raw header bytes.
 */
#include "picture/PcxHeader.h"

namespace picture {

PcxRgb PcxHeader::Colormap(unsigned index) const {
  // Only the low four bits count: index 17 reads entry 1, at offset 19.
  const std::size_t offset = 16 + 3 * (index & 0x0F);
  return {bytes[offset], bytes[offset + 1], bytes[offset + 2]};
}

PcxPictureKind PcxKind(const PcxHeader& header) {
  if (header.BitsPerPixel() == 8 && header.NPlanes() == 1) return PcxPictureKind::Colors256;
  if (header.BitsPerPixel() == 1 && header.NPlanes() == 4) return PcxPictureKind::Colors16;
  return PcxPictureKind::Unsupported;
}

std::uint32_t PictureHeight(const PcxHeader& header) {
  // Ymin 10 with Ymax 5 wraps to 65531, giving 65532 lines.
  return static_cast<std::uint16_t>(header.Ymax() - header.Ymin()) + 1u;
}

}  // namespace picture
