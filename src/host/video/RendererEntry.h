// The entry of the chafa module (velutix-chafa.so), as the module defines it and the
// program finds it.
#pragma once

#include <cstddef>

#include "host/video/ScreenImage.h"
#include "host/video/TerminalPicture.h"

extern "C" {
// The bytes that draw the image, in malloc'ed memory; null on failure.
char* VelutixRenderPicture(const host::video::RgbImage* image, const host::video::TerminalTarget* target,
                           std::size_t* length);
}
