// Where decompression takes its compressed bytes from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace decompress {

// Bytes in order, read as they come (a file from some offset, a pipe).
class TByteInput {
 public:
  virtual ~TByteInput() = default;
  // Up to into.size() bytes, waiting for them; 0 at the end, where reading failed or
  // once it was stopped.
  virtual std::size_t Read(std::span<char> into) = 0;
};

// Bytes by position (a file).
class TPositionedInput {
 public:
  virtual ~TPositionedInput() = default;
  // Up to into.size() bytes at `offset`; fewer only at the end, or where reading failed.
  virtual std::size_t ReadAt(std::uint64_t offset, std::span<char> into) = 0;
};

}  // namespace decompress
