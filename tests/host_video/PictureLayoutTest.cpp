#include <gtest/gtest.h>

#include "host/video/PictureLayout.h"

namespace host::video {
namespace {

TEST(PictureLayoutTest, ThePictureFillsTheTerminalIn4To3Proportions) {
  struct Case {
    int columns, rows, cellWidth, cellHeight;
    CellArea area;
  };
  const Case cases[] = {
      {80, 25, 0, 0, {6, 0, 67, 25}},                                      // cells twice as high as wide
      {80, 25, 10, 20, {6, 0, 67, 25}},  {80, 60, 0, 0, {0, 15, 80, 30}},  // tall: full width, centred vertically
      {100, 30, 8, 16, {10, 0, 80, 30}},                                   // 640 x 480 pixels
      {1, 1, 0, 0, {0, 0, 1, 1}},        {0, 0, 0, 0, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitPicture(c.columns, c.rows, c.cellWidth, c.cellHeight), c.area)
        << c.columns << "x" << c.rows << " cells of " << c.cellWidth << "x" << c.cellHeight;
  }
}

}  // namespace
}  // namespace host::video
