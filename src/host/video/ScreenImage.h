// The picture an emulated adapter shows, as an image at the mode's full resolution.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/video/EmulatedAdapter.h"

namespace host::video {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // red, green, blue per pixel, rows top first

  const std::uint8_t* Pixel(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
};

// A DAC component (0 to 63) as the monitor shows it (0 to 255).
std::uint8_t DacToScreen(std::uint8_t component);

// The graphics screen on view: 320 x 200 (mode 13h), 640 x 480 (mode 12h), 640 x 350
// (mode 10h), or the Hercules page as its CRTC sets it (720 x 348). Nothing in a text mode.
std::optional<RgbImage> RenderScreen(const EmulatedAdapter& adapter);

// The image as unassociated RGBA, opaque.
std::vector<std::uint8_t> ToRgba(const RgbImage& image);

}  // namespace host::video
