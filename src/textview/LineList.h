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
  // Takes over a block that holds lines: lines of it are then stored without a copy.
  void Adopt(std::unique_ptr<char[]> block);
  // Stores a line of the adopted block.
  void AppendAdopted(std::string_view line);
  void Reserve(std::size_t lines) { lines_.reserve(lines); }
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
  std::uint32_t adopted_ = 0;  // the adopted block
  std::vector<Span> lines_;
};

}  // namespace textview
