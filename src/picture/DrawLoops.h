// The draw loops: they decode the picture line by line (at most RowLimit lines) through
// the installed pixel writer; line k goes to screen row k.
#pragma once

namespace picture {

// VGA-256 and Hercules-256: one plane-line per line.
void DrawSinglePlane();
// VGA-16 and EGA-16: four plane-lines per line, each written through the map mask of
// its plane; all planes are enabled again at the end.
void DrawPlanar();
// Hercules-16: the four planes of a line are collected in PlaneBits and then plotted
// dithered, left to right; PlaneBits is released at the end.
void DrawHercules16();

}  // namespace picture
