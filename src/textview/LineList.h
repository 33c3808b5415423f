// The lines of a text file as byte strings, packed one after another into blocks of
// 16 KB: a line never spans two blocks, and a full block is never moved. A line holds
// at most 255 characters: as many bytes in CP437 text, up to four times as many in
// UTF-8 text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class TLineList {
 public:
  // The framework collection's limit, which the viewer keeps.
  static constexpr std::size_t kCapacity = 16380;
  static constexpr std::size_t kMaxLineLength = 255;
  static constexpr std::size_t kMaxLineBytes = 4 * kMaxLineLength;

  std::size_t Count() const { return lines_.size(); }
  bool Full() const { return Count() == kCapacity; }
  // Appends a line of at most kMaxLineBytes bytes; the list must not be full.
  void Append(std::string_view line);
  std::string_view At(std::size_t index) const;
  // Drops the first `bytes` bytes of a line (a byte-order mark).
  void DropFront(std::size_t index, std::size_t bytes);

 private:
  static constexpr std::size_t kBlockSize = 16 * 1024;
  struct Span {
    std::uint32_t begin;  // block number * kBlockSize + offset in the block
    std::uint16_t length;
  };

  std::vector<std::unique_ptr<char[]>> blocks_;
  std::size_t used_ = 0;  // bytes used in the last block
  std::vector<Span> lines_;
};
