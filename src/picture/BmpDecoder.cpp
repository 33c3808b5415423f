// Windows and OS/2 bitmaps, uncompressed or with bit fields: 1, 4 and 8 bits through a
// palette, 16, 24 and 32 bits direct. Rows are read one at a time, top first, wherever
// the file keeps them.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "picture/PhotoDecoding.h"
#include "picture/PhotoRows.h"

namespace picture {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;  // OS/2 1.x
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kPlainPixels = 0, kBitFields = 3, kAlphaBitFields = 6;

// Reads up to four bytes, lowest first: 34h 12h gives 1234h.
std::uint32_t Little(const std::uint8_t* bytes, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
  return value;
}

// A colour channel as a mask in a pixel, widened to 0-255 by repeating its bits.
struct Channel {
  // The shift is the place of the mask's lowest set bit and bits the length of the run of ones
  // from there: 03E0h gives 5 and 5. Bits stays 0 for an empty mask, which marks a channel the
  // picture does not have.
  std::uint32_t mask = 0;
  int shift = 0;
  int bits = 0;

  explicit Channel(std::uint32_t m = 0) : mask(m) {
    // An empty mask has no lowest bit, so the search below would not end.
    if (mask == 0) return;
    while (!((mask >> shift) & 1)) ++shift;
    while (shift + bits < 32 && ((mask >> (shift + bits)) & 1)) ++bits;
  }
  std::uint8_t Of(std::uint32_t pixel) const {
    if (bits == 0) return 0;
    const std::uint32_t value = (pixel & mask) >> shift;
    // Wide channels keep their top 8 bits: 3FFh of a 10-bit channel becomes FFh.
    if (bits >= 8) return static_cast<std::uint8_t>(value >> (bits - 8));
    std::uint32_t wide = 0;
    // The value is repeated until at least 8 bits are filled, and the top 8 are kept. For the
    // 5-bit value 10h, two rounds give the 10 bits 210h, and shifting by 2 leaves 84h. So the full
    // value 1Fh reaches FFh, which a plain shift to the left would miss.
    for (int filled = 0; filled < 8; filled += bits) wide = wide << bits | value;
    const int total = (8 + bits - 1) / bits * bits;
    return static_cast<std::uint8_t>(wide >> (total - 8));
  }
};

// What the headers say, in the form the row reader needs. The height is kept without its sign,
// which goes into topDown; pixelsAt counts from the start of the file, and stride is the length of
// a stored row including its padding.
struct BmpLayout {
  std::int64_t width = 0, height = 0;
  bool topDown = false;
  unsigned bitsPerPixel = 0;
  std::array<Channel, 4> channels;  // red, green, blue, alpha
  std::vector<std::array<std::uint8_t, 3>> palette;
  std::uint64_t pixelsAt = 0;
  std::uint64_t stride = 0;
};

// Seeks before each read, so callers need not care where the last one left the file. A short read
// counts as a failure.
bool ReadAt(std::FILE* file, std::uint64_t offset, std::uint8_t* bytes, std::size_t count) {
  return std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0 && std::fread(bytes, 1, count, file) == count;
}

// The channels of pixels without masks of their own: 5 bits per colour at 16 bits, a byte per
// colour at 24 and 32. Alpha stays empty, so the fourth byte of a plain 32-bit pixel is ignored.
void DefaultChannels(BmpLayout& layout) {
  if (layout.bitsPerPixel == 16)
    layout.channels = {Channel(0x7C00), Channel(0x03E0), Channel(0x001F), Channel()};
  else if (layout.bitsPerPixel == 24 || layout.bitsPerPixel == 32)
    layout.channels = {Channel(0xFF0000), Channel(0xFF00), Channel(0xFF), Channel()};
}

bool ReadPalette(std::FILE* file, BmpLayout& layout, std::uint64_t at, std::uint32_t used, int entrySize) {
  if (layout.bitsPerPixel > 8) return true;
  const std::uint32_t most = 1u << layout.bitsPerPixel;
  // A count of 0 means a full palette, and one too large for the depth is cut: 300 entries at 4
  // bits become 16. This also limits the buffer to 256 entries.
  const std::uint32_t count = used == 0 || used > most ? most : used;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count) * entrySize);
  if (!ReadAt(file, at, bytes.data(), bytes.size())) return false;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint8_t* entry = &bytes[static_cast<std::size_t>(i) * entrySize];
    // The file stores blue first; the palette here is red, green, blue.
    layout.palette.push_back({entry[2], entry[1], entry[0]});
  }
  return true;
}

// The OS/2 header of 12 bytes: 16-bit sizes, three-byte palette entries.
bool ReadCoreHeader(std::FILE* file, const std::vector<std::uint8_t>& header, BmpLayout& layout) {
  // These sizes are unsigned, so topDown stays false and the rows run bottom up.
  layout.width = Little(&header[4], 2);
  layout.height = Little(&header[6], 2);
  layout.bitsPerPixel = Little(&header[10], 2);
  if (Little(&header[8], 2) != 1 || layout.bitsPerPixel > 24 || layout.bitsPerPixel == 16) return false;
  DefaultChannels(layout);
  return ReadPalette(file, layout, kFileHeaderSize + kCoreHeaderSize, 0, 3);
}

// The colour masks of a BITFIELDS picture: in a header of 56 bytes or more, or right
// after a header of 40. Moves paletteAt past masks read from behind the header.
bool ReadMasks(std::FILE* file, std::vector<std::uint8_t>& header, std::uint32_t headerSize, std::uint32_t compression,
               BmpLayout& layout, std::uint64_t& paletteAt) {
  if (layout.bitsPerPixel != 16 && layout.bitsPerPixel != 32) return false;
  const unsigned masks = compression == kAlphaBitFields || headerSize >= 56 ? 4 : 3;
  if (headerSize == kInfoHeaderSize) {
    // The masks are put right behind the 40 header bytes, where longer headers hold them already,
    // so the loop below serves both. With three masks the palette then moves from offset 54 to 66.
    if (!ReadAt(file, paletteAt, &header[kInfoHeaderSize], masks * 4)) return false;
    paletteAt += masks * 4;
  }
  for (unsigned c = 0; c < masks; ++c) layout.channels[c] = Channel(Little(&header[kInfoHeaderSize + 4 * c], 4));
  return true;
}

// The Windows headers of 40 bytes and more: a height below 0 for rows top down, plain
// or BITFIELDS pixels, four-byte palette entries.
bool ReadInfoHeader(std::FILE* file, std::vector<std::uint8_t>& header, std::uint32_t headerSize, BmpLayout& layout) {
  layout.width = static_cast<std::int32_t>(Little(&header[4], 4));
  const auto height = static_cast<std::int32_t>(Little(&header[8], 4));
  layout.topDown = height < 0;
  // Widened before the sign is changed, because the lowest 32-bit height has no positive
  // counterpart in 32 bits.
  layout.height = height < 0 ? -static_cast<std::int64_t>(height) : height;
  layout.bitsPerPixel = Little(&header[14], 2);
  const std::uint32_t compression = Little(&header[16], 4);
  if (Little(&header[12], 2) != 1) return false;
  std::uint64_t paletteAt = kFileHeaderSize + headerSize;
  // Must come before ReadMasks, which replaces these defaults.
  DefaultChannels(layout);
  if (compression == kBitFields || compression == kAlphaBitFields) {
    if (!ReadMasks(file, header, headerSize, compression, layout, paletteAt)) return false;
  } else if (compression != kPlainPixels) {
    return false;
  }
  return ReadPalette(file, layout, paletteAt, Little(&header[32], 4), 4);
}

bool IsShownDepth(unsigned bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32; }

std::optional<BmpLayout> ReadLayout(std::FILE* file) {
  // The four bytes after the file header give the size of the next header and so its kind.
  std::array<std::uint8_t, kFileHeaderSize + 4> head{};
  if (!ReadAt(file, 0, head.data(), head.size()) || head[0] != 'B' || head[1] != 'M') return std::nullopt;
  BmpLayout layout;
  layout.pixelsAt = Little(&head[10], 4);
  const std::uint32_t headerSize = Little(&head[14], 4);
  if (headerSize != kCoreHeaderSize && (headerSize < kInfoHeaderSize || headerSize > 1024)) return std::nullopt;
  // At least 56 bytes, so that ReadMasks has room for four masks behind a header of 40.
  std::vector<std::uint8_t> header(std::max<std::uint32_t>(headerSize, kInfoHeaderSize + 16));
  if (!ReadAt(file, kFileHeaderSize, header.data(), headerSize)) return std::nullopt;
  const bool read = headerSize == kCoreHeaderSize ? ReadCoreHeader(file, header, layout)
                                                  : ReadInfoHeader(file, header, headerSize, layout);
  // A negative width is turned away here, as are depths such as 0 or 2. With a width of at least 1
  // the stride is at least 4, so HoldsAllRows can divide by it.
  if (!read || layout.width <= 0 || layout.height <= 0 || !IsShownDepth(layout.bitsPerPixel)) return std::nullopt;
  // Rows are filled up to a multiple of 4 bytes: 5 pixels of 24 bits are 120 bits, stored in 16
  // bytes.
  layout.stride = (static_cast<std::uint64_t>(layout.width) * layout.bitsPerPixel + 31) / 32 * 4;
  return layout;
}

// Every row is in the file (checked before anything is allocated for them).
bool HoldsAllRows(std::FILE* file, const BmpLayout& layout) {
  if (std::fseek(file, 0, SEEK_END) != 0) return false;
  const long size = std::ftell(file);
  // The first comparison keeps the subtraction from wrapping. Dividing the remaining bytes by the
  // stride avoids the product of height and stride, which could overflow with a forged or damaged
  // header.
  return size >= 0 && static_cast<std::uint64_t>(size) >= layout.pixelsAt &&
         (static_cast<std::uint64_t>(size) - layout.pixelsAt) / layout.stride >=
             static_cast<std::uint64_t>(layout.height);
}

// Reads one stored row at a time and turns it into RGB. Both buffers are used again for the next
// row, so the pointer from Row holds until the next call. The layout is kept by reference and must
// outlive this object.
class BmpRows {
 public:
  explicit BmpRows(const BmpLayout& layout) : layout_(layout), bytes_(layout.stride), rgb_(layout.width * 3) {}

  const std::uint8_t* Row(std::FILE* file, std::int64_t y) {
    // Counts y from the top of the picture: in a bottom-up file of 10 rows, y 0 is stored row 9.
    const std::int64_t stored = layout_.topDown ? y : layout_.height - 1 - y;
    if (!ReadAt(file, layout_.pixelsAt + static_cast<std::uint64_t>(stored) * layout_.stride, bytes_.data(),
                bytes_.size()))
      return nullptr;
    for (std::int64_t x = 0; x < layout_.width; ++x) Put(x, Pixel(x));
    return rgb_.data();
  }

 private:
  std::uint32_t Pixel(std::int64_t x) const {
    const unsigned bits = layout_.bitsPerPixel;
    if (bits < 8) {
      const std::uint64_t bit = static_cast<std::uint64_t>(x) * bits;
      // The leftmost pixel is in the highest bits. At 4 bits, x 2 starts at bit 8 and is shifted
      // down by 4 from byte 1; x 3 starts at bit 12 and needs no shift.
      return (bytes_[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
    }
    return Little(&bytes_[static_cast<std::size_t>(x) * (bits / 8)], static_cast<int>(bits / 8));
  }

  void Put(std::int64_t x, std::uint32_t pixel) {
    std::uint8_t* out = &rgb_[static_cast<std::size_t>(x) * 3];
    if (layout_.bitsPerPixel <= 8) {
      // An index behind a short palette gives black.
      const std::array<std::uint8_t, 3> color =
          pixel < layout_.palette.size() ? layout_.palette[pixel] : std::array<std::uint8_t, 3>{};
      std::copy(color.begin(), color.end(), out);
      return;
    }
    const Channel& alpha = layout_.channels[3];
    for (int c = 0; c < 3; ++c) {
      const std::uint8_t value = layout_.channels[c].Of(pixel);
      // Without an alpha mask the colour is taken as it is; alpha.Of would return 0 for each
      // pixel.
      out[c] = alpha.bits == 0 ? value : OverBlack(value, alpha.Of(pixel));
    }
  }

  const BmpLayout& layout_;
  std::vector<std::uint8_t> bytes_;
  std::vector<std::uint8_t> rgb_;
};

}  // namespace

// The layout, the pixel limit and the file's length are checked in this order before the sizes are
// narrowed to int and the row buffers are made. Rows then pass from the top down, with one
// full-width row held in rows at a time.
DecodedPhoto DecodeBmp(std::FILE* file, PhotoBound bound) {
  const std::optional<BmpLayout> layout = ReadLayout(file);
  if (!layout) return {};
  if (TooManyPixels(static_cast<std::uint64_t>(layout->width), static_cast<std::uint64_t>(layout->height)))
    return {DecodeStatus::TooLarge, {}};
  if (!HoldsAllRows(file, *layout)) return {};
  const int width = static_cast<int>(layout->width), height = static_cast<int>(layout->height);
  PhotoRows shown(width, height, FitInside(width, height, bound));
  BmpRows rows(*layout);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = rows.Row(file, y);
    // One unreadable row gives up the whole picture, including the rows already put.
    if (row == nullptr) return {};
    shown.PutRgb(row);
  }
  return {DecodeStatus::Decoded, shown.Take()};
}

}  // namespace picture
