/*
 * Shrinks a picture by averaging boxes of source pixels while the rows arrive. Each row is added
 * into per-column sums; when a row belongs to another shown row than the one before, the sums are
 * divided by their pixel count and appended to the image. Take finishes the last shown row and
 * moves the image out, so it is called once, at the end.
 */
#include "picture/PhotoRows.h"

#include <algorithm>
#include <cmath>

namespace picture {

PhotoSize FitInside(int width, int height, PhotoBound bound) {
  if (bound.width <= 0 || bound.height <= 0 || (width <= bound.width && height <= bound.height)) return {width, height};
  // The smaller ratio keeps the proportions: 4000 x 3000 in 800 x 800 gives scale 0.2 and 800 x
  // 600. The clamp keeps thin pictures from vanishing: 1000 x 1 in 100 x 100 becomes 100 x 1.
  const double scale = std::min(static_cast<double>(bound.width) / width, static_cast<double>(bound.height) / height);
  return {std::clamp(static_cast<int>(std::lround(width * scale)), 1, width),
          std::clamp(static_cast<int>(std::lround(height * scale)), 1, height)};
}

// firstColumn_[d] is d * width / shown.width rounded up: 10 columns shown as 4 give 0, 3, 5, 8,
// 10, so boxes of 3, 2, 3 and 2 columns.
PhotoRows::PhotoRows(int width, int height, PhotoSize shown)
    : width_(width),
      height_(height),
      shown_(shown),
      firstColumn_(static_cast<std::size_t>(shown.width) + 1),
      sums_(static_cast<std::size_t>(shown.width) * 3),
      image_{shown.width, shown.height, {}} {
  image_.rgb.reserve(static_cast<std::size_t>(shown.width) * shown.height * 3);
  // Source column x goes to shown column x * shown / width.
  for (int d = 0; d <= shown.width && shown.width > 0; ++d)
    firstColumn_[d] = static_cast<int>((static_cast<std::int64_t>(d) * width + shown.width - 1) / shown.width);
}

void PhotoRows::PutRgb(const std::uint8_t* row, int from, int to) {
  if (sourceRow_ >= height_) return;
  const int target = static_cast<int>(static_cast<std::int64_t>(sourceRow_++) * shown_.height / height_);
  // Targets never go back, so a change means the sums are complete: of 5 rows shown as 2, rows 0
  // to 2 go to 0 and rows 3 and 4 to 1.
  if (target != shownRow_) Flush();
  shownRow_ = target;
  from = std::clamp(from, 0, width_);
  to = std::clamp(to, from, width_);
  if (shown_.width == width_) {
    for (std::size_t i = static_cast<std::size_t>(from) * 3; i < static_cast<std::size_t>(to) * 3; ++i) sums_[i] += row[i];
  } else if (from < to) {
    // Source column x falls into shown column x * shown / width.
    const auto shownColumn = [this](int x) {
      return static_cast<int>(static_cast<std::int64_t>(x) * shown_.width / width_);
    };
    for (int d = shownColumn(from); d <= shownColumn(to - 1); ++d) {
      std::uint64_t* sum = &sums_[static_cast<std::size_t>(d) * 3];
      for (int x = std::max(firstColumn_[d], from); x < std::min(firstColumn_[d + 1], to); ++x) {
        sum[0] += row[x * 3];
        sum[1] += row[x * 3 + 1];
        sum[2] += row[x * 3 + 2];
      }
    }
  }
  // Counted even when from..to is empty, as the black pixels left out still weigh in the average.
  ++rowsSummed_;
}

void PhotoRows::PutRgba(const std::uint8_t* row) {
  rgb_.resize(static_cast<std::size_t>(width_) * 3);
  for (int x = 0; x < width_; ++x) {
    const std::uint8_t alpha = row[x * 4 + 3];
    for (int c = 0; c < 3; ++c) rgb_[x * 3 + c] = OverBlack(row[x * 4 + c], alpha);
  }
  PutRgb(rgb_.data());
}

void PhotoRows::Flush() {
  if (rowsSummed_ == 0) return;
  const std::size_t start = image_.rgb.size();
  image_.rgb.resize(start + sums_.size());
  std::uint8_t* out = &image_.rgb[start];
  for (int x = 0; x < shown_.width; ++x) {
    // Half the count is added below so that the division rounds: a sum of 7 over 4 pixels gives (7
    // + 2) / 4 = 2.
    const std::uint64_t count = static_cast<std::uint64_t>(firstColumn_[x + 1] - firstColumn_[x]) * rowsSummed_;
    for (int c = 0; c < 3; ++c) {
      std::uint64_t& sum = sums_[static_cast<std::size_t>(x) * 3 + c];
      *out++ = static_cast<std::uint8_t>((sum + count / 2) / count);
      sum = 0;
    }
  }
  rowsSummed_ = 0;
}

host::video::RgbImage PhotoRows::Take() {
  Flush();
  // Shown rows that never came are filled with zeros, which is black.
  image_.rgb.resize(static_cast<std::size_t>(shown_.width) * shown_.height * 3);
  return std::move(image_);
}

}  // namespace picture
