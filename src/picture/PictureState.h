// What the picture viewer keeps while it shows a picture, in one place.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "picture/PcxReader.h"

namespace picture {

struct TPictureState {
  // The PCX file being shown.
  std::optional<TOpenPcx> OpenPcx;
  // The writer that receives the decoded bytes; one that drops them until a path
  // installs its own.
  PixelWriterProc PixelWriter = DropPixel;
  // The brightness of each colour index of the picture, and the largest of them.
  std::array<std::uint8_t, 256> Brightness{};
  std::uint8_t MaxBrightness = 0;
  // Hercules, 16 colours: one colour index per pixel of the line being collected.
  std::vector<std::uint8_t> PlaneBits;
  // The number of screen lines of the mode last set.
  std::uint16_t RowLimit = 0;
  // The BIOS video mode found before the picture, set again after it.
  std::uint8_t SavedVideoMode = 0;
  // A copy for VELUTIX_SNAPSHOT could not be written, and the user has been told.
  bool SnapshotFailureTold = false;

  void Reset() { *this = TPictureState{}; }
};

TPictureState& State();

}  // namespace picture
