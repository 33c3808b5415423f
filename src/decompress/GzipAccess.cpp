/*
 * Serves reads at any offset of inflated gzip text with two cursors over the same input. The front
 * cursor moves only forward, in Advance, filling a buffer of recent text and leaving access points
 * behind. ReadAt looks in the recent text, then in one cached chunk, and otherwise has the back
 * cursor inflate that chunk again from a point. Text can be read only once Advance has passed it.
 */
#include "decompress/GzipAccess.h"

#include <algorithm>
#include <cstring>

namespace decompress {

namespace {

// Inflated in order a step at a time, so that the recent text moves rarely.
constexpr std::size_t kStep = 256 * 1024;
constexpr std::size_t kChunk = 128 * 1024;

}  // namespace

// A spacing of 0 would make a point due again at the same offset, and with a maximum of 1 Thin
// would leave only the first point, hence the lower limits.
TGzipAccess::TGzipAccess(TPositionedInput& input, std::uint64_t spacing, std::size_t maxPoints)
    : front_(input), spacing_(std::max<std::uint64_t>(spacing, 1)), maxPoints_(std::max<std::size_t>(maxPoints, 2)),
      recent_(std::make_unique_for_overwrite<char[]>(kRecent)), back_(input),
      chunk_(std::make_unique_for_overwrite<char[]>(kChunk)) {
  // The point at offset 0 is never removed, so PointBefore finds one for every offset.
  TAccessPoint start;
  start.member = true;
  points_.push_back(start);
  front_.StartAt(start);
}

std::uint64_t TGzipAccess::Advance(std::uint64_t bytes) {
  const std::uint64_t before = Known();
  while (!front_.Ended() && Known() - before < bytes) {
    // When another full step might not fit, the last 1 MiB moves to the front. Up to 2 MiB is held
    // by then, so the ranges can overlap and memmove is needed.
    if (recentSize_ + kStep > kRecent) {
      const std::size_t keep = kRecent / 2;
      std::memmove(recent_.get(), recent_.get() + recentSize_ - keep, keep);
      recentSize_ = keep;
    }
    const bool pointDue = Known() - points_.back().text >= spacing_;
    const auto step = static_cast<std::size_t>(std::min<std::uint64_t>(kStep, bytes - (Known() - before)));
    recentSize_ += front_.Inflate({recent_.get() + recentSize_, step}, pointDue);
    // A point must be taken right where Inflate stopped, while the cursor's bit position and
    // window match. If no block started within the step, the point stays due for the next one.
    if (pointDue && front_.AtBlockStart()) TakePoint();
  }
  return Known() - before;
}

void TGzipAccess::TakePoint() {
  points_.push_back(front_.Point());
  if (points_.size() > maxPoints_) Thin();
}

// Every other point after the first goes.
void TGzipAccess::Thin() {
  // With the default maximum, the 513th point triggers this: indexes 0, 2, 4 up to 512 stay, which
  // makes 257.
  std::size_t kept = 1;
  for (std::size_t k = 2; k < points_.size(); k += 2) points_[kept++] = std::move(points_[k]);
  points_.resize(kept);
  spacing_ *= 2;
}

std::size_t TGzipAccess::ReadAt(std::uint64_t offset, std::span<char> into) {
  std::size_t done = 0;
  while (done < into.size() && offset + done < Known()) {
    const std::uint64_t at = offset + done;
    std::size_t got = CopyRecent(at, into.subspan(done));
    if (got == 0) got = CopyChunk(at, into.subspan(done));
    if (got == 0 && FillChunk(at)) got = CopyChunk(at, into.subspan(done));
    // Inflating again gave nothing for this offset, so the read ends short.
    if (got == 0) break;
    done += got;
  }
  return done;
}

std::size_t TGzipAccess::CopyRecent(std::uint64_t offset, std::span<char> into) const {
  // With 10 MiB known and 1.5 MiB held, the buffer starts at 8.5 MiB; offset 9 MiB skips 0.5 MiB
  // and can give up to 1 MiB.
  const std::uint64_t from = Known() - recentSize_;
  if (offset < from || offset >= Known()) return 0;
  const auto skip = static_cast<std::size_t>(offset - from);
  const std::size_t count = std::min(into.size(), recentSize_ - skip);
  std::memcpy(into.data(), recent_.get() + skip, count);
  return count;
}

std::size_t TGzipAccess::CopyChunk(std::uint64_t offset, std::span<char> into) const {
  if (offset < chunkAt_ || offset >= chunkAt_ + chunkSize_) return 0;
  const auto skip = static_cast<std::size_t>(offset - chunkAt_);
  const std::size_t count = std::min(into.size(), chunkSize_ - skip);
  std::memcpy(into.data(), chunk_.get() + skip, count);
  return count;
}

const TAccessPoint& TGzipAccess::PointBefore(std::uint64_t offset) const {
  // Points lie in ascending text order. With points at 0, 4 and 8 MiB, offset 5 MiB finds 8 as the
  // first one after it and steps back to 4; offset 4 MiB itself also gives 4.
  const auto after = std::upper_bound(points_.begin(), points_.end(), offset,
                                      [](std::uint64_t at, const TAccessPoint& point) { return at < point.text; });
  return *std::prev(after);
}

// From where the last chunk ended when that is on the way, else from the nearest point.
bool TGzipAccess::FillChunk(std::uint64_t offset) {
  const TAccessPoint& point = PointBefore(offset);
  // The back cursor cannot go backwards, and starting over is shorter when a point lies between it
  // and the offset.
  if (!backStarted_ || back_.Text() > offset || back_.Text() < point.text) {
    backStarted_ = back_.StartAt(point);
    if (!backStarted_) return false;
  }
  // Emptied first, so that a failure below leaves no old chunk to match.
  chunkSize_ = 0;
  while (!back_.Ended()) {
    // Chunks before the wanted one are overwritten in turn: from a point at 4 MiB, offset 5 MiB
    // lies in the ninth full chunk.
    chunkAt_ = back_.Text();
    chunkSize_ = back_.Inflate({chunk_.get(), kChunk}, false);
    if (offset < chunkAt_ + chunkSize_) return true;
  }
  return false;
}

}  // namespace decompress
