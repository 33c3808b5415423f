// A text held in memory as a text window's bytes (the program's own texts).
#pragma once

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "textview/TextSource.h"

namespace textview {

// Serves ranges of bytes from a string it owns; no reading method alters them, so Refresh reports
// no change, and Twin gives the new source a copy of its own.
class TMemoryTextSource final : public TTextSource {
 public:
  explicit TMemoryTextSource(std::string bytes) : bytes_(std::move(bytes)) {}

  std::uint64_t Size() const override { return bytes_.size(); }
  std::size_t ReadAt(std::uint64_t offset, std::span<char> into) override {
    // Tested first because the subtraction below would wrap for an offset past the end.
    if (offset >= bytes_.size()) return 0;
    const std::size_t n = std::min(into.size(), bytes_.size() - static_cast<std::size_t>(offset));
    std::memcpy(into.data(), bytes_.data() + offset, n);
    return n;
  }
  bool Refresh() override { return false; }
  bool Complete() const override { return true; }
  std::unique_ptr<TTextSource> Twin() const override { return std::make_unique<TMemoryTextSource>(bytes_); }

 private:
  std::string bytes_;
};

}  // namespace textview
