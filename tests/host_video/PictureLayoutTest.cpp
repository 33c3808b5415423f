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

TEST(PictureLayoutTest, APictureFileKeepsItsOwnProportions) {
  struct Case {
    int columns, rows, cellWidth, cellHeight, imageWidth, imageHeight;
    CellArea area;
  };
  const Case cases[] = {
      {80, 25, 10, 20, 4000, 3000, {6, 0, 67, 25}},  // as wide as the monitor's 4:3
      {80, 25, 10, 20, 1600, 900, {0, 1, 80, 23}},   // 16:9: full width, centred vertically
      {80, 25, 10, 20, 100, 1000, {37, 0, 5, 25}},   // a tall strip
      {80, 25, 0, 0, 160, 100, {0, 0, 80, 25}},      // cells twice as high as wide: 160 x 100 exactly
      {80, 25, 10, 20, 10000, 1, {0, 12, 80, 1}},    // never thinner than a cell
      {80, 25, 10, 20, 0, 0, {15, 0, 50, 25}},       // no size: square
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitImage(c.columns, c.rows, c.cellWidth, c.cellHeight, c.imageWidth, c.imageHeight), c.area)
        << c.imageWidth << "x" << c.imageHeight << " on " << c.columns << "x" << c.rows;
  }
}

}  // namespace
}  // namespace host::video
