// Showing the emulated screen on the terminal while the framework has given it back:
// the terminal is taken (raw input, alternate screen, no cursor), the picture drawn over
// it with chafa, a key awaited and the terminal restored as it was found.
#pragma once

#include <string>

#include "host/video/PictureLayout.h"
#include "host/video/ScreenImage.h"

namespace host::video {

// Shows the image in the shape given and returns after a key (mouse reports and terminal answers do not
// count). A key typed before the picture was drawn ends the display at once. Returns at
// once when there is no terminal. The keys typed after the one that ended the picture
// come back as the terminal sent them, to be read as typed ahead.
std::string PresentPicture(const RgbImage& image, PictureShape shape = PictureShape::Monitor);

}  // namespace host::video
