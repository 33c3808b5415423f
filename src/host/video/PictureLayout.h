// Where on the terminal a picture goes: as large as fits, in the 4:3 proportions of the
// monitor the adapter drove, centred.
#pragma once

namespace host::video {

struct CellArea {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const CellArea&) const = default;
};

// `cellWidth` and `cellHeight` are a cell's size in pixels; when either is not known
// (0), a cell is taken to be twice as high as wide.
CellArea FitPicture(int columns, int rows, int cellWidth, int cellHeight);

}  // namespace host::video
