// A decompressor read like a file: its text in order, pulled from a byte input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "decompress/Format.h"

namespace decompress {

// Bytes in order, read as they come (a file from some offset, a pipe).
class TByteInput {
 public:
  virtual ~TByteInput() = default;
  // Up to into.size() bytes, waiting for them; 0 at the end, where reading failed or
  // once it was stopped.
  virtual std::size_t Read(std::span<char> into) = 0;
};

// Read gives the next decompressed bytes; 0 at the end of the data, or where it is
// damaged (Damaged() then tells).
class TDecoder : public TByteInput {
 public:
  // The data is corrupt, or ended before its format said it would.
  virtual bool Damaged() const = 0;
};

// A decoder of `format` (not none) over `input`, which must outlive it. What it holds
// in memory is bounded by its format's limits, whatever the data claims.
[[nodiscard]] std::unique_ptr<TDecoder> MakeDecoder(Format format, TByteInput& input);

}  // namespace decompress
