// The text of the hex dump: digits and the row of 16 bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// Two upper-case hexadecimal digits, high nibble first.
std::string HexByte(std::uint8_t b);
// The last `digits` (at most 16) of the value's upper-case hexadecimal digits.
std::string HexLong(std::uint64_t value, std::uint8_t digits);

inline constexpr int kHexRowBytes = 16;
// Offsets have five digits, or as many as a larger file's last offset needs.
inline constexpr int kHexOffsetDigits = 5;
// The row's width with five offset digits.
inline constexpr int kHexRowWidth = 78;

// The digits of the offsets of a file of `length` bytes.
int HexOffsetDigits(std::uint64_t length);
// The row's width with `digits` offset digits.
constexpr int HexRowWidth(int digits) { return kHexRowWidth - kHexOffsetDigits + digits; }

// A byte of a row, or kNoByte for a blank.
inline constexpr int kNoByte = -1;
using HexRowBytes = std::array<int, kHexRowBytes>;

// The row for `offset`: its `digits` offset digits, two blanks, four groups of four bytes
// in hexadecimal separated by "\xB3 ", a blank and the sixteen bytes themselves (CP437).
std::string HexRow(std::uint64_t offset, int digits, const HexRowBytes& bytes);

// Where byte j of a row with `digits` offset digits stands: its two digits, and its
// character.
int HexDigitsColumn(int j, int digits);
int HexCharColumn(int j, int digits);
