/*
 * Runs the picture through the decoder, one DecodePcxLine call for each plane-line, while the
 * installed pixel writer does the storing. The planes of a line lie one after another in the
 * stream, so the order of these calls must not change.
 */
#include "picture/PictureState.h"
#include "picture/DrawLoops.h"

#include <algorithm>
#include <vector>

#include "host/bios/Machine.h"
#include "host/video/EmulatedAdapter.h"
#include "picture/Adapters.h"
#include "picture/PcxReader.h"
#include "picture/PixelWriters.h"

namespace picture {

namespace {

std::uint16_t LinesToDraw() {
  // The minimum is taken in 32 bits because a height of 65536 would become 0 in 16.
  return static_cast<std::uint16_t>(std::min<std::uint32_t>(PictureHeight(CurrentPcxHeader()), State().RowLimit));
}

void SelectPlanes(std::uint8_t mask) {
  host::bios::OutPort(host::video::kSequencerIndexPort, host::video::kMapMaskRegister);
  host::bios::OutPort(host::video::kSequencerDataPort, mask);
}

}  // namespace

void DrawSinglePlane() {
  const std::uint16_t lines = LinesToDraw();
  for (std::uint16_t line = 0; line < lines; ++line) DecodePcxLine(line);
}

void DrawPlanar() {
  const std::uint16_t lines = LinesToDraw();
  for (std::uint16_t line = 0; line < lines; ++line) {
    for (unsigned plane = 0; plane < 4; ++plane) {
      SelectPlanes(static_cast<std::uint8_t>(1u << plane));
      DecodePcxLine(line);
    }
  }
  // Relies on the sequencer index that SelectPlanes left at the map mask.
  host::bios::OutPort(host::video::kSequencerDataPort, 0x0F);
}

void DrawHercules16() {
  const std::uint16_t lines = LinesToDraw();
  std::vector<std::uint8_t>& planeBits = State().PlaneBits;
  std::ranges::fill(planeBits, 0);
  for (std::uint16_t line = 0; line < lines; ++line) {
    for (unsigned plane = 0; plane < 4; ++plane) DecodePcxLine(line);
    for (std::size_t x = 0; x < planeBits.size(); ++x) PlotDithered(static_cast<std::uint16_t>(x), line, planeBits[x]);
    std::ranges::fill(planeBits, 0);
  }
  // Swapping with an empty vector frees the memory, which clear() would keep. PlaneBits must be
  // sized again before the next call, or nothing is plotted.
  std::vector<std::uint8_t>().swap(planeBits);
}

}  // namespace picture
