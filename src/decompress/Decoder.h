// A decompressor read like a file: its text in order, pulled from a byte input.
#pragma once

#include <cstddef>
#include <memory>
#include <span>

#include "decompress/ByteInput.h"
#include "decompress/Format.h"

namespace decompress {

class TDecoder {
 public:
  virtual ~TDecoder() = default;
  // The next decompressed bytes, up to into.size(); 0 at the end of the data, or where
  // it is damaged (Damaged() then tells).
  virtual std::size_t Read(std::span<char> into) = 0;
  // The data is corrupt, or ended before its format said it would.
  virtual bool Damaged() const = 0;
};

// A decoder of `format` (not none) over `input`, which must outlive it. What it holds
// in memory is bounded by its format's limits, whatever the data claims.
[[nodiscard]] std::unique_ptr<TDecoder> MakeDecoder(Format format, TByteInput& input);

}  // namespace decompress
