// The text of gzip data read by position (access points), through the codec module.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "codecs/CodecTable.h"
#include "decompress/PositionedInput.h"

namespace codecs {

class TGzipText {
 public:
  // `input` holds the gzip data and must outlive this. Without the module the text is
  // empty and ended. Memory running out throws std::bad_alloc, here and in each call.
  explicit TGzipText(decompress::TPositionedInput& input);
  ~TGzipText();
  TGzipText(const TGzipText&) = delete;
  TGzipText& operator=(const TGzipText&) = delete;

  // Inflates about `bytes` more text; answers the bytes added.
  std::uint64_t Advance(std::uint64_t bytes);
  // The text inflated so far.
  std::uint64_t Known() const;
  // All of the text is known: its end was reached, or the damage that ends it.
  bool Ended() const;
  bool Damaged() const;
  // Text at `offset`, as much of into.size() as is known.
  std::size_t ReadAt(std::uint64_t offset, std::span<char> into);

 private:
  const VelutixCodecTable* table_;
  const VelutixCodecInput input_;
  void* gzip_ = nullptr;
};

}  // namespace codecs
