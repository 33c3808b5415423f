// The block of a text read last for a small read: the small reads of bytes near one
// another (the lines of a screen, a line end looked for byte by byte) come of one read.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace textview {

class TRecentBlock {
 public:
  static constexpr std::size_t kBytes = 16 * 1024;
  // Reads of up to this many bytes go through the block.
  static constexpr std::size_t kSmallRead = 4096;

  // The bytes at offset into `into`, up to count of them (at most kSmallRead), from the
  // block; read(offset, count, into) fills it first when it lacks them. The bytes given.
  template <class Read>
  std::size_t Take(std::uint64_t offset, std::size_t count, char* into, Read&& read) {
    if (offset < offset_ || offset + count > offset_ + bytes_) {
      offset_ = offset;
      bytes_ = read(offset, data_.size(), data_.data());
    }
    const auto from = static_cast<std::size_t>(offset - offset_);
    const std::size_t taken = from < bytes_ ? std::min(count, bytes_ - from) : 0;
    std::memcpy(into, data_.data() + from, taken);
    return taken;
  }

  // The text may have changed: nothing is taken from the block until it is read again.
  void Forget() { bytes_ = 0; }

 private:
  std::uint64_t offset_ = 0;
  std::size_t bytes_ = 0;
  std::array<char, kBytes> data_;
};

}  // namespace textview
