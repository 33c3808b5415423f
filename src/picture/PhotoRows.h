// Collecting a picture's rows as a decoder delivers them, top to bottom, into an RGB
// image of the size it is shown at: rows of the full width are averaged down on the
// way, so that only the reduced picture is ever held.
#pragma once

#include <cstdint>
#include <vector>

#include "host/video/ScreenImage.h"
#include "picture/PhotoDecoding.h"

namespace picture {

class PhotoRows {
 public:
  // A source of `width` x `height` pixels, reduced to `shown` (no larger than the source).
  PhotoRows(int width, int height, PhotoSize shown);

  // The next source row: `width` pixels of red, green and blue.
  void PutRgb(const std::uint8_t* row) { PutRgb(row, 0, width_); }
  // The same for a row that is black but for its pixels from..to-1 (only those are read),
  // in time of those and of the shown width: a small frame on a large canvas.
  void PutRgb(const std::uint8_t* row, int from, int to);
  // The next source row as RGBA, put over black first.
  void PutRgba(const std::uint8_t* row);
  // The picture, once every row has come.
  host::video::RgbImage Take();

 private:
  void Flush();

  int width_, height_;
  PhotoSize shown_;
  int sourceRow_ = 0;
  int shownRow_ = 0;
  std::vector<int> firstColumn_;     // per shown column, the first source column (and the end)
  std::vector<std::uint64_t> sums_;  // the current shown row's sums
  std::uint32_t rowsSummed_ = 0;
  std::vector<std::uint8_t> rgb_;  // one row, for PutRgba
  host::video::RgbImage image_;
};

// An RGBA pixel's colour put over black.
inline std::uint8_t OverBlack(std::uint8_t component, std::uint8_t alpha) {
  return static_cast<std::uint8_t>((component * alpha + 127) / 255);
}

}  // namespace picture
