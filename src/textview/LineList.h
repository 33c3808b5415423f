// Stored lines as byte strings, packed one after another into blocks of 16 KB: a line
// never spans two blocks (a longer line gets a block of its own), and a full block is
// never moved.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace textview {

class TLineList {
 public:
  std::size_t Count() const { return lines_.size(); }
  void Append(std::string_view line);
  std::string_view At(std::size_t index) const;
  // Drops the first `bytes` bytes of a line (a byte-order mark).
  void DropFront(std::size_t index, std::size_t bytes);

 private:
  static constexpr std::size_t kBlockSize = 16 * 1024;
  struct Span {
    std::uint32_t block;
    std::uint32_t begin;
    std::uint32_t length;
  };

  std::vector<std::unique_ptr<char[]>> blocks_;
  bool shared_ = false;  // the last block is one of kBlockSize that short lines share
  std::size_t used_ = 0;  // bytes used in it
  std::vector<Span> lines_;
};

}  // namespace textview
