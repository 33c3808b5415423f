/*
 * Lays out one dump row as text and computes where each byte stands in it. HexRow and the two
 * column functions must agree on the layout, or highlights land beside their bytes.
 */
#include "hexview/HexFormat.h"

#include <algorithm>
#include <bit>

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";
constexpr int kGroupBytes = 4;
constexpr std::string_view kSeparator = "\xB3 ";

}  // namespace

std::string HexByte(std::uint8_t b) { return {kDigits[b >> 4], kDigits[b & 0x0F]}; }

std::string HexLong(std::uint64_t value, std::uint8_t digits) {
  std::string all;
  for (int shift = 56; shift >= 0; shift -= 8) all += HexByte(static_cast<std::uint8_t>(value >> shift));
  // The string has 16 digits, so 0x1234 with 5 digits gives "01234"; higher digits are dropped
  // silently.
  return digits >= all.size() ? all : all.substr(all.size() - digits);
}

int HexOffsetDigits(std::uint64_t length) {
  // The last offset decides, not the length: 0x100000 bytes end at FFFFF, 20 bits and 5 digits,
  // while one byte more needs 21 bits and 6 digits.
  const int bits = length > 1 ? std::bit_width(length - 1) : 0;
  return std::max(kHexOffsetDigits, (bits + 3) / 4);
}

// Each group before byte j adds a separator two characters wide: with 5 digits, byte 4 stands at 5
// + 2 + 12 + 2 = 21.
int HexDigitsColumn(int j, int digits) { return digits + 2 + 3 * j + 2 * (j / kGroupBytes); }

int HexCharColumn(int j, int digits) { return HexRowWidth(digits) - kHexRowBytes + j; }

std::string HexRow(std::uint64_t offset, int digits, const HexRowBytes& bytes) {
  std::string row = HexLong(offset, static_cast<std::uint8_t>(digits)) + "  ";
  row.reserve(static_cast<std::size_t>(HexRowWidth(digits)));
  for (int j = 0; j < kHexRowBytes; ++j) {
    if (j > 0 && j % kGroupBytes == 0) row += kSeparator;
    row += bytes[j] == kNoByte ? "   " : HexByte(static_cast<std::uint8_t>(bytes[j])) + ' ';
  }
  row += ' ';
  for (int byte : bytes) row += byte == kNoByte ? ' ' : static_cast<char>(byte);
  return row;
}
