/*
 * Feeds blocks through the scanner, noting some line starts and measuring lines that may be the
 * widest. Quiet runs skip the callback, so their limits must stop short of any line it would
 * measure or note. Lookups then search the noted starts, which ascend in both line and offset.
 */
#include "textview/LineIndex.h"

#include <algorithm>

namespace textview {

TLineIndex::TLineIndex(WidthOf widthOf, std::size_t maxWidth, std::size_t maxNoted)
    : widthOf_(std::move(widthOf)), maxWidth_(maxWidth), maxNoted_(std::max<std::size_t>(maxNoted, 2)) {}

std::size_t TLineIndex::Feed(std::string_view block) {
  const auto onLine = [this](std::uint64_t number, std::uint64_t start, std::uint64_t end, std::uint64_t next) {
    if (end - start > longestBytes_ && widest_ < maxWidth_) Measure(start, end);
    if (((number + 1) & (stride_ - 1)) == 0 || next - starts_.back().offset >= span_) {
      starts_.push_back({number + 1, next});
      if (starts_.size() >= maxNoted_) Thin();
    }
    return true;
  };
  // Lines that are neither measured nor noted: none longer than the longest so far, none
  // that ends a stride of lines, and none that starts a span past the last noted start.
  const auto limits = [this] {
    const bool measuring = widest_ < maxWidth_;
    // With 130 line ends and a stride of 128 this gives 256, so the line end that completes the
    // stride reaches onLine.
    return TQuietLimits{measuring ? longestBytes_ : ~std::uint64_t{0}, (scanner_.LineEnds() | (stride_ - 1)) + 1,
                        starts_.back().offset + span_};
  };
  return scanner_.Feed(block, onLine, limits);
}

void TLineIndex::Thin() {
  std::size_t kept = 0;
  // Index 0 survives each pass, so the start of the text stays noted.
  for (std::size_t i = 0; i < starts_.size(); i += 2) starts_[kept++] = starts_[i];
  starts_.resize(kept);
  stride_ *= 2;
  span_ *= 2;
}

void TLineIndex::Measure(std::uint64_t start, std::uint64_t end) {
  longestBytes_ = end - start;
  widest_ = std::max(widest_, std::min(widthOf_(start, end - start), maxWidth_));
}

std::size_t TLineIndex::Widest() {
  const std::uint64_t tailEnd = scanner_.Offset();
  const std::uint64_t tailStart = scanner_.LineStart();
  // The unfinished line may still grow, so its width stays out of widest_ and longestBytes_.
  if (tailEnd > tailStart && tailEnd - tailStart > longestBytes_ && widest_ < maxWidth_) {
    // The last line, measured again only when it has grown.
    if (tailMeasured_ != TLineStart{tailStart, tailEnd}) {
      tailMeasured_ = {tailStart, tailEnd};
      tailWidth_ = std::min(widthOf_(tailStart, tailEnd - tailStart), maxWidth_);
    }
    return std::max(widest_, tailWidth_);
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
