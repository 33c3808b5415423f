// Where on the terminal a picture goes: as large as fits, centred, in the 4:3 proportions
// of the monitor the adapter drove or in the picture's own (square pixels).
#pragma once

namespace host::video {

struct CellArea {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const CellArea&) const = default;
};

// `cellWidth` and `cellHeight` are a cell's size in pixels; when either is not known
// (0), a cell is taken to be twice as high as wide.
CellArea FitPicture(int columns, int rows, int cellWidth, int cellHeight);
// The same for a picture of `imageWidth` x `imageHeight` square pixels.
CellArea FitImage(int columns, int rows, int cellWidth, int cellHeight, int imageWidth, int imageHeight);

enum class PictureShape {
  Monitor,         // the emulated screen: 4:3
  OwnProportions,  // a picture file of today's formats
};

}  // namespace host::video
