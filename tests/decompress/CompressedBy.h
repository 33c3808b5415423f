// Compressed data made by the formats' own tools, and inputs over bytes in memory.
#pragma once

#include <cstring>
#include <string>

#include "decompress/Decoder.h"
#include "decompress/InflateCursor.h"

namespace decompress_testing {

// What `command` (a filter from standard input to standard output) makes of `text`.
std::string CompressedBy(const std::string& command, const std::string& text);

// `count` numbered lines of varied text.
std::string NumberedText(int count, int from = 0);

class TMemoryInput final : public decompress::TByteInput, public decompress::TPositionedInput {
 public:
  // Reads give at most `piece` bytes each.
  explicit TMemoryInput(std::string bytes, std::size_t piece = 4096) : bytes_(std::move(bytes)), piece_(piece) {}
  std::size_t Read(std::span<char> into) override {
    const std::size_t got = ReadAt(at_, into.first(std::min(into.size(), piece_)));
    at_ += got;
    return got;
  }
  std::size_t ReadAt(std::uint64_t offset, std::span<char> into) override {
    if (offset >= bytes_.size()) return 0;
    const std::size_t count = std::min<std::size_t>(into.size(), bytes_.size() - offset);
    std::memcpy(into.data(), bytes_.data() + offset, count);
    return count;
  }

 private:
  std::string bytes_;
  std::size_t piece_;
  std::size_t at_ = 0;
};

}  // namespace decompress_testing
