// The pixel writers: each takes a decoded byte at its column and line and puts it where
// the adapter's mode wants it. Bytes that fall off the screen or the buffer are dropped.
#pragma once

#include <cstdint>
#include <vector>

namespace picture {

// Mode 13h: pixel (column, line) is the byte at A000:(line * 320 + column).
void PutLinearByte(std::uint16_t column, std::uint16_t line, std::uint8_t value);
// Modes 10h and 12h: eight pixels at A000:(line * 80 + column), into the planes that the
// map mask enables.
void PutPlanarByte(std::uint16_t column, std::uint16_t line, std::uint8_t value);
// Hercules, 16 colours: shifts the value's eight bits, most significant first, into bit
// 3 of the PlaneBits bytes of pixels 8 * column to 8 * column + 7.
void CollectPlaneBits(std::uint16_t column, std::uint16_t line, std::uint8_t value);
// Hercules: lights pixel (column, line) when its colour's brightness beats a draw below
// MaxBrightness; one draw per pixel plotted.
void PlotDithered(std::uint16_t column, std::uint16_t line, std::uint8_t value);


}  // namespace picture
