#include "textview/LineIndex.h"

#include <algorithm>

namespace textview {

TLineIndex::TLineIndex(WidthOf widthOf, std::size_t maxWidth) : widthOf_(std::move(widthOf)), maxWidth_(maxWidth) {}

std::size_t TLineIndex::Feed(std::string_view block) {
  return scanner_.Feed(block, [this](std::uint64_t number, std::uint64_t start, std::uint64_t end, std::uint64_t next) {
    if (end - start > longestBytes_ && widest_ < maxWidth_) Measure(start, end);
    if ((number + 1) % kStride == 0 || next - starts_.back().offset >= kSpan) starts_.push_back({number + 1, next});
    return true;
  });
}

void TLineIndex::Measure(std::uint64_t start, std::uint64_t end) {
  longestBytes_ = end - start;
  widest_ = std::max(widest_, std::min(widthOf_(start, end - start), maxWidth_));
}

std::size_t TLineIndex::Widest() {
  const std::uint64_t tailEnd = scanner_.Offset();
  const std::uint64_t tailStart = scanner_.LineStart();
  if (tailEnd > tailStart && tailEnd - tailStart > longestBytes_ && widest_ < maxWidth_) {
    // Measured again when the line grows: only its width counts, not its length.
    const std::size_t width = std::min(widthOf_(tailStart, tailEnd - tailStart), maxWidth_);
    return std::max(widest_, width);
  }
  return widest_;
}

TLineStart TLineIndex::Before(std::uint64_t line) const {
  const auto after = std::upper_bound(starts_.begin(), starts_.end(), line,
                                      [](std::uint64_t n, const TLineStart& s) { return n < s.line; });
  return *(after - 1);
}

TLineStart TLineIndex::BeforeOffset(std::uint64_t offset) const {
  const auto after = std::upper_bound(starts_.begin(), starts_.end(), offset,
                                      [](std::uint64_t o, const TLineStart& s) { return o < s.offset; });
  return *(after - 1);
}

}  // namespace textview
