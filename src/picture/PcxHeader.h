// The 128-byte header of a PCX file, kept as read; its multi-byte fields are 16-bit
// little-endian numbers. Only the fields that decide how a picture is shown are read.
#pragma once

#include <array>
#include <cstdint>

namespace picture {

inline constexpr std::size_t kPcxHeaderSize = 128;

struct PcxRgb {
  std::uint8_t red = 0, green = 0, blue = 0;
};

struct PcxHeader {
  std::array<std::uint8_t, kPcxHeaderSize> bytes{};

  std::uint8_t BitsPerPixel() const { return bytes[3]; }
  std::uint16_t Ymin() const { return Word(6); }
  std::uint16_t Ymax() const { return Word(10); }
  // Entry 0..15 of the 16-colour palette.
  PcxRgb Colormap(unsigned index) const;
  std::uint8_t NPlanes() const { return bytes[65]; }
  std::uint16_t BytesPerLine() const { return Word(66); }

 private:
  std::uint16_t Word(std::size_t offset) const {
    return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
  }
};

enum class PcxPictureKind { Colors256, Colors16, Unsupported };

// 8 bits in 1 plane: 256 colours; 1 bit in 4 planes: 16 colours; nothing else is shown.
PcxPictureKind PcxKind(const PcxHeader& header);

// Ymax - Ymin + 1, the difference taken as an unsigned 16-bit number: 1 to 65536 lines.
std::uint32_t PictureHeight(const PcxHeader& header);

}  // namespace picture
