/*
 * Integer arithmetic turns a terminal size and an aspect ratio into a centred cell rectangle, with
 * FitPicture supplying 4:3 to FitImage.
 */
#include "host/video/PictureLayout.h"

#include <algorithm>

namespace host::video {

CellArea FitImage(int columns, int rows, int cellWidth, int cellHeight, int imageWidth, int imageHeight) {
  if (cellWidth <= 0 || cellHeight <= 0) {
    cellWidth = 1;
    cellHeight = 2;
  }
  columns = std::max(columns, 1);
  rows = std::max(rows, 1);
  const long long across = std::max(imageWidth, 1), down = std::max(imageHeight, 1);
  // Width in pixels : height in pixels = across : down, rounded to whole cells.
  const long long pixelWidth = static_cast<long long>(columns) * cellWidth;
  const long long pixelHeight = static_cast<long long>(rows) * cellHeight;
  int width = columns;
  // Full width is tried first, rounding to the nearest cell. With 80 x 25 cells of unknown size,
  // 80 x 50 pixels at 4:3 give 30 rows; that is too high, so 25 rows give 403 / 6 = 67 columns,
  // placed at x = 6.
  int height = static_cast<int>((2 * pixelWidth * down + across * cellHeight) / (2 * across * cellHeight));
  if (pixelWidth * down > pixelHeight * across) {
    height = rows;
    width = static_cast<int>((2 * pixelHeight * across + down * cellWidth) / (2 * down * cellWidth));
  }
  width = std::clamp(width, 1, columns);
  height = std::clamp(height, 1, rows);
  return {(columns - width) / 2, (rows - height) / 2, width, height};
}

CellArea FitPicture(int columns, int rows, int cellWidth, int cellHeight) {
  return FitImage(columns, rows, cellWidth, cellHeight, 4, 3);
}

}  // namespace host::video
