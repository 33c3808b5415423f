// The text of the hex dump: digits and the 78-character row of 16 bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// Two upper-case hexadecimal digits, high nibble first.
std::string HexByte(std::uint8_t b);
// The last `digits` of the value's eight upper-case hexadecimal digits.
std::string HexLong(std::uint32_t value, std::uint8_t digits);

inline constexpr int kHexRowBytes = 16;
inline constexpr int kHexRowWidth = 78;

// A byte of a row, or kNoByte for a blank.
inline constexpr int kNoByte = -1;
using HexRowBytes = std::array<int, kHexRowBytes>;

// The row for `offset`: five offset digits, two blanks, four groups of four bytes in
// hexadecimal separated by "\xB3 ", a blank and the sixteen bytes themselves (CP437).
std::string HexRow(std::uint32_t offset, const HexRowBytes& bytes);

// Where byte j of a row stands: its two digits, and its character.
int HexDigitsColumn(int j);
int HexCharColumn(int j);
