#include "host/video/PictureLayout.h"

#include <algorithm>

namespace host::video {

CellArea FitPicture(int columns, int rows, int cellWidth, int cellHeight) {
  if (cellWidth <= 0 || cellHeight <= 0) {
    cellWidth = 1;
    cellHeight = 2;
  }
  columns = std::max(columns, 1);
  rows = std::max(rows, 1);
  // Width in pixels : height in pixels = 4 : 3, rounded to whole cells.
  const long long pixelWidth = static_cast<long long>(columns) * cellWidth;
  const long long pixelHeight = static_cast<long long>(rows) * cellHeight;
  int width = columns;
  int height = static_cast<int>((pixelWidth * 3 + 2LL * cellHeight) / (4LL * cellHeight));
  if (pixelWidth * 3 > pixelHeight * 4) {
    height = rows;
    width = static_cast<int>((pixelHeight * 4 + 3LL * cellWidth / 2) / (3LL * cellWidth));
  }
  width = std::clamp(width, 1, columns);
  height = std::clamp(height, 1, rows);
  return {(columns - width) / 2, (rows - height) / 2, width, height};
}

}  // namespace host::video
