// Bytes read by position (a file).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace decompress {

class TPositionedInput {
 public:
  virtual ~TPositionedInput() = default;
  // Up to into.size() bytes at `offset`; fewer only at the end, or where reading failed.
  virtual std::size_t ReadAt(std::uint64_t offset, std::span<char> into) = 0;
};

}  // namespace decompress
