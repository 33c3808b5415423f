#include "hexview/HexFormat.h"

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";
constexpr int kGroupBytes = 4;
constexpr std::string_view kSeparator = "\xB3 ";

}  // namespace

std::string HexByte(std::uint8_t b) { return {kDigits[b >> 4], kDigits[b & 0x0F]}; }

std::string HexLong(std::uint32_t value, std::uint8_t digits) {
  std::string all;
  for (int shift = 24; shift >= 0; shift -= 8) all += HexByte(static_cast<std::uint8_t>(value >> shift));
  return digits >= all.size() ? all : all.substr(all.size() - digits);
}

int HexDigitsColumn(int j) { return 7 + 3 * j + 2 * (j / kGroupBytes); }

int HexCharColumn(int j) { return kHexRowWidth - kHexRowBytes + j; }

std::string HexRow(std::uint32_t offset, const HexRowBytes& bytes) {
  std::string row = HexLong(offset, 5) + "  ";
  row.reserve(kHexRowWidth);
  for (int j = 0; j < kHexRowBytes; ++j) {
    if (j > 0 && j % kGroupBytes == 0) row += kSeparator;
    row += bytes[j] == kNoByte ? "   " : HexByte(static_cast<std::uint8_t>(bytes[j])) + ' ';
  }
  row += ' ';
  for (int byte : bytes) row += byte == kNoByte ? ' ' : static_cast<char>(byte);
  return row;
}
