// The line positions of a text, found block by block: the start of every 128th line and
// of the first line that begins 256 KB or more after the one noted before it, so that
// any line is found again by reading at most 128 lines or 256 KB (or one longer line)
// from a noted start. Once the starts noted reach their maximum, every other one is
// dropped and both distances double: the index stays small whatever the text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "textview/LineScanner.h"

namespace textview {

struct TLineStart {
  std::uint64_t line = 0;
  std::uint64_t offset = 0;
  bool operator==(const TLineStart&) const = default;
};

class TLineIndex {
 public:
  static constexpr std::uint64_t kStride = 128;
  static constexpr std::uint64_t kSpan = 256 * 1024;
  static constexpr std::size_t kMaxNoted = std::size_t{1} << 16;

  // The cells a line of `bytes` bytes at `start` shows as.
  using WidthOf = std::function<std::size_t(std::uint64_t start, std::uint64_t bytes)>;

  // widthOf is asked only about lines longer in bytes than the widest so far, and no
  // more once the widest has maxWidth cells.
  TLineIndex(WidthOf widthOf, std::size_t maxWidth, std::size_t maxNoted = kMaxNoted);

  // Counts the lines of `block`, the bytes from Scanned() on; the bytes taken, as
  // TLineScanner::Feed.
  std::size_t Feed(std::string_view block);

  std::uint64_t Scanned() const { return scanner_.Offset(); }
  // A Ctrl-Z was found: the text ends at Scanned().
  bool Ended() const { return scanner_.Ended(); }
  std::uint64_t Lines() const { return scanner_.Lines(); }
  std::uint64_t LineEnds() const { return scanner_.LineEnds(); }
  // The widest line found so far, in cells (the last line too, ended or not).
  std::size_t Widest();
  // The noted start nearest before or at the line, and before or at the offset.
  TLineStart Before(std::uint64_t line) const;
  TLineStart BeforeOffset(std::uint64_t offset) const;
  std::size_t Noted() const { return starts_.size(); }

 private:
  void Measure(std::uint64_t start, std::uint64_t end);
  void Thin();

  WidthOf widthOf_;
  std::size_t maxWidth_;
  std::size_t maxNoted_;
  std::uint64_t stride_ = kStride;
  std::uint64_t span_ = kSpan;
  TLineScanner scanner_;
  std::vector<TLineStart> starts_{TLineStart{}};
  std::uint64_t longestBytes_ = 0;  // the longest line measured, in bytes
  std::size_t widest_ = 0;
  TLineStart tailMeasured_;  // the start and end of the last line when last measured
  std::size_t tailWidth_ = 0;
};

}  // namespace textview
