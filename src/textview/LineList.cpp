/*
 * Packs lines into blocks and finds each by block number, begin and length. Growing the vectors
 * moves only the pointers, so views from At() stay valid while the list lives.
 */
#include "textview/LineList.h"

#include <algorithm>
#include <cstring>

namespace textview {

void TLineList::Append(std::string_view line) {
  const bool ownBlock = line.size() > kBlockSize;
  if (ownBlock) {
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(line.size()));
    std::memcpy(blocks_.back().get(), line.data(), line.size());
    lines_.push_back({static_cast<std::uint32_t>(blocks_.size() - 1), 0, static_cast<std::uint32_t>(line.size())});
    // The last block is now exactly full, so the next short line must open a new one.
    shared_ = false;
    return;
  }
  // used_ counts only while the last block is shared; a line that does not fit leaves the rest of
  // that block unused.
  if (!shared_ || used_ + line.size() > kBlockSize) {
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlockSize));
    used_ = 0;
    shared_ = true;
  }
  std::memcpy(blocks_.back().get() + used_, line.data(), line.size());
  lines_.push_back({static_cast<std::uint32_t>(blocks_.size() - 1), static_cast<std::uint32_t>(used_),
                    static_cast<std::uint32_t>(line.size())});
  used_ += line.size();
}

void TLineList::Adopt(std::unique_ptr<char[]> block) {
  blocks_.push_back(std::move(block));
  adopted_ = static_cast<std::uint32_t>(blocks_.size() - 1);
  shared_ = false;
}

void TLineList::AppendAdopted(std::string_view line) {
  // The line must point into the block adopted last, as its position is taken from that block's
  // start.
  const auto begin = static_cast<std::uint32_t>(line.data() - blocks_[adopted_].get());
  lines_.push_back({adopted_, begin, static_cast<std::uint32_t>(line.size())});
}

std::string_view TLineList::At(std::size_t index) const {
  const Span span = lines_[index];
  return {blocks_[span.block].get() + span.begin, span.length};
}

void TLineList::DropFront(std::size_t index, std::size_t bytes) {
  Span& span = lines_[index];
  // Dropping more than the line holds leaves it empty.
  const auto dropped = static_cast<std::uint32_t>(std::min<std::size_t>(bytes, span.length));
  span.begin += dropped;
  span.length -= dropped;
}

}  // namespace textview
