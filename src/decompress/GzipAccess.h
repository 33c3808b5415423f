// The text of a gzip file read by position without keeping it: inflated once in order,
// taking an access point every few MiB, from which any earlier part is inflated again.
// Memory stays bounded whatever the size: past a number of points every other one goes
// and the spacing doubles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "decompress/InflateCursor.h"

namespace decompress {

class TGzipAccess {
 public:
  static constexpr std::uint64_t kSpacing = 4 << 20;
  static constexpr std::size_t kMaxPoints = 512;
  // The last text inflated in order, kept for reads just behind the known end.
  static constexpr std::size_t kRecent = 2 << 20;

  // `input` holds the gzip data and must outlive this.
  explicit TGzipAccess(TPositionedInput& input, std::uint64_t spacing = kSpacing, std::size_t maxPoints = kMaxPoints);

  // Inflates about `bytes` more text; answers the bytes added.
  std::uint64_t Advance(std::uint64_t bytes);
  // The text inflated so far.
  std::uint64_t Known() const { return front_.Text(); }
  // All of the text is known: its end was reached, or the damage that ends it.
  bool Ended() const { return front_.Ended(); }
  bool Damaged() const { return front_.Damaged(); }

  // Text at `offset`, as much of into.size() as is known.
  std::size_t ReadAt(std::uint64_t offset, std::span<char> into);

  std::size_t Points() const { return points_.size(); }

 private:
  void TakePoint();
  void Thin();
  std::size_t CopyRecent(std::uint64_t offset, std::span<char> into) const;
  std::size_t CopyChunk(std::uint64_t offset, std::span<char> into) const;
  // Inflates again the chunk of text that holds `offset`.
  bool FillChunk(std::uint64_t offset);
  const TAccessPoint& PointBefore(std::uint64_t offset) const;

  TInflateCursor front_;
  std::uint64_t spacing_;
  std::size_t maxPoints_;
  std::vector<TAccessPoint> points_;
  std::unique_ptr<char[]> recent_;
  std::size_t recentSize_ = 0;  // the text before Known() held in recent_
  TInflateCursor back_;
  bool backStarted_ = false;
  std::unique_ptr<char[]> chunk_;
  std::uint64_t chunkAt_ = 0;
  std::size_t chunkSize_ = 0;
};

}  // namespace decompress
