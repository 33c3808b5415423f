// Bytes in memory as a text source that reads at most `chunk` bytes at a time, so that
// line ends fall across the blocks read; its bytes may change between reads.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>

#include "textview/TextSource.h"

namespace viewer_testing {

class MemorySource : public textview::TTextSource {
 public:
  MemorySource(std::string* bytes, std::size_t chunk) : bytes_(bytes), chunk_(chunk), size_(bytes->size()) {}

  std::uint64_t Size() const override { return size_; }
  std::size_t ReadAt(std::uint64_t offset, std::span<char> into) override {
    if (offset >= bytes_->size()) return 0;
    const std::size_t n = std::min({into.size(), chunk_, bytes_->size() - static_cast<std::size_t>(offset)});
    std::memcpy(into.data(), bytes_->data() + offset, n);
    return n;
  }
  bool Refresh() override {
    const std::uint64_t before = size_;
    size_ = bytes_->size();
    return size_ != before;
  }
  bool Complete() const override { return true; }

 private:
  std::string* bytes_;
  std::size_t chunk_;
  std::uint64_t size_;
};

}  // namespace viewer_testing
