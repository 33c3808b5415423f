// A picture drawn for a terminal with chafa: sixel or kitty graphics, or coloured block
// symbols where the terminal has neither.
#pragma once

#include <string>

#include "host/video/PictureLayout.h"
#include "host/video/ScreenImage.h"

namespace host::video {

enum class PixelProtocol { Symbols, Sixel, Kitty };

struct TerminalTarget {
  PixelProtocol protocol = PixelProtocol::Symbols;
  CellArea area;
  int cellWidth = 0;  // pixels; needed by sixel and kitty graphics
  int cellHeight = 0;
  // The terminal's character set is UTF-8; otherwise symbols are drawn in ASCII, so that
  // no byte 80h-9Fh reaches it.
  bool utf8 = true;
};

// The bytes that draw the image into the target area (cursor positioning included).
std::string RenderForTerminal(const RgbImage& image, const TerminalTarget& target);

}  // namespace host::video
