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

// The bytes that continue a UTF-8 sequence: 10xxxxxx.
inline std::uint64_t ContinuationBytes(std::uint64_t word) { return word & kHighBits & ~(word << 1); }

// How many bytes a mask marks: each mark moved to its byte's lowest bit, the
// multiplication sums the eight bytes into the top one.
inline std::size_t CountMarks(std::uint64_t marks) { return static_cast<std::size_t>(((marks >> 7) * kOnes) >> 56); }

}  // namespace byte_words
