#include "textview/LineList.h"

#include <algorithm>
#include <cstring>

void TLineList::Append(std::string_view line) {
  if (blocks_.empty() || used_ + line.size() > kBlockSize) {
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlockSize));
    used_ = 0;
  }
  std::memcpy(blocks_.back().get() + used_, line.data(), line.size());
  const std::size_t begin = (blocks_.size() - 1) * kBlockSize + used_;
  lines_.push_back({static_cast<std::uint32_t>(begin), static_cast<std::uint16_t>(line.size())});
  used_ += line.size();
}

std::string_view TLineList::At(std::size_t index) const {
  const Span span = lines_[index];
  return {blocks_[span.begin / kBlockSize].get() + span.begin % kBlockSize, span.length};
}

void TLineList::DropFront(std::size_t index, std::size_t bytes) {
  Span& span = lines_[index];
  const auto dropped = static_cast<std::uint16_t>(std::min<std::size_t>(bytes, span.length));
  span.begin += dropped;
  span.length = static_cast<std::uint16_t>(span.length - dropped);
}
