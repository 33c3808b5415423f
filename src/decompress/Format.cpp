#include "decompress/Format.h"

#include <cstdint>

namespace decompress {

namespace {

using Bytes = std::span<const unsigned char>;

bool StartsWith(Bytes head, std::initializer_list<unsigned char> magic) {
  if (head.size() < magic.size()) return false;
  std::size_t at = 0;
  for (const unsigned char byte : magic)
    if (head[at++] != byte) return false;
  return true;
}

std::uint64_t LittleEndian(Bytes bytes) {
  std::uint64_t value = 0;
  for (std::size_t k = bytes.size(); k-- > 0;) value = value << 8 | bytes[k];
  return value;
}

// "BZh", the block size 1-9, then the magic of a first block or of the end of an empty
// stream.
bool IsBzip2(Bytes head) {
  if (!StartsWith(head, {'B', 'Z', 'h'}) || head.size() < 10 || head[3] < '1' || head[3] > '9') return false;
  return StartsWith(head.subspan(4), {0x31, 0x41, 0x59, 0x26, 0x53, 0x59}) ||
         StartsWith(head.subspan(4), {0x17, 0x72, 0x45, 0x38, 0x50, 0x90});
}

// The .lzma header has no magic: the properties byte every encoder writes by default
// (lc=3, lp=0, pb=2), a dictionary size of 2^n or 2^n + 2^(n-1), and an uncompressed
// size that is unknown (all ones) or plausible.
bool IsLzma(Bytes head) {
  if (head.size() < 13 || head[0] != 0x5D) return false;
  const std::uint64_t dictionary = LittleEndian(head.subspan(1, 4));
  bool sizeShaped = false;
  for (int n = 12; n <= 30 && !sizeShaped; ++n)
    sizeShaped = dictionary == (std::uint64_t{1} << n) || dictionary == (std::uint64_t{3} << (n - 1));
  const std::uint64_t size = LittleEndian(head.subspan(5, 8));
  return sizeShaped && (size == ~std::uint64_t{0} || size < (std::uint64_t{1} << 40));
}

}  // namespace

Format Recognize(std::span<const char> text) {
  const Bytes head(reinterpret_cast<const unsigned char*>(text.data()), text.size());
  if (StartsWith(head, {0x1F, 0x8B, 0x08})) return Format::gzip;
  if (StartsWith(head, {0x1F, 0x9D})) return Format::lzw;
  if (StartsWith(head, {0xFD, '7', 'z', 'X', 'Z', 0x00})) return Format::xz;
  if (StartsWith(head, {0x28, 0xB5, 0x2F, 0xFD})) return Format::zstd;
  if (StartsWith(head, {0x04, 0x22, 0x4D, 0x18})) return Format::lz4;
  if (IsBzip2(head)) return Format::bzip2;
  if (IsLzma(head)) return Format::lzma;
  return Format::none;
}

std::string_view FormatName(Format format) {
  switch (format) {
    case Format::gzip: return "gzip";
    case Format::bzip2: return "bzip2";
    case Format::xz: return "xz";
    case Format::lzma: return "lzma";
    case Format::zstd: return "zstd";
    case Format::lz4: return "lz4";
    case Format::lzw: return "compress";
    case Format::none: break;
  }
  return "";
}

}  // namespace decompress
