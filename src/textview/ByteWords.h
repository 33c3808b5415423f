// Eight bytes of text at a time in one 64-bit word (the first byte the lowest): masks
// with the high bit of each byte that has a property.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace byte_words {

static_assert(std::endian::native == std::endian::little, "the first byte is the lowest");

inline constexpr std::uint64_t kOnes = 0x0101010101010101ull;
inline constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

// Up to eight bytes from data, the missing ones zero.
inline std::uint64_t Load(const char* data, std::size_t count) {
  std::uint64_t word = 0;
  if (count >= 8)
    std::memcpy(&word, data, 8);
  else
    std::memcpy(&word, data, count);
  return word;
}

// The bytes that are zero. Borrowing may also mark a byte above a zero one, so only the
// lowest mark is sure: enough to find the first.
inline std::uint64_t ZeroBytes(std::uint64_t word) { return (word - kOnes) & ~word & kHighBits; }

// Marks when some byte is below value (at most 80h): none exactly when no byte is.
inline std::uint64_t AnyByteBelow(std::uint64_t word, unsigned char value) {
  return (word - kOnes * value) & ~word & kHighBits;
}

// The bytes that equal value (lowest mark sure, as above).
inline std::uint64_t BytesEqualTo(std::uint64_t word, unsigned char value) { return ZeroBytes(word ^ (kOnes * value)); }

// The bytes that continue a UTF-8 sequence: 10xxxxxx.
inline std::uint64_t ContinuationBytes(std::uint64_t word) { return word & kHighBits & ~(word << 1); }

// How many bytes a mask marks: each mark moved to its byte's lowest bit, the
// multiplication sums the eight bytes into the top one.
inline std::size_t CountMarks(std::uint64_t marks) { return static_cast<std::size_t>(((marks >> 7) * kOnes) >> 56); }

// The mask of the bytes before byte number count (0 to 8).
inline std::uint64_t FirstBytes(std::size_t count) { return count >= 8 ? ~0ull : (1ull << (8 * count)) - 1; }

// The number of the first marked byte; marks must not be 0.
inline std::size_t FirstMarked(std::uint64_t marks) { return static_cast<std::size_t>(std::countr_zero(marks)) / 8; }

}  // namespace byte_words
