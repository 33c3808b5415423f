// Copies of the pictures shown, for tests and users: the setting VELUTIX_SNAPSHOT names
// a file that receives each one as a binary PPM.
#pragma once

#include <string>

#include "host/video/ScreenImage.h"

namespace host::video {

// Writes the image as a binary PPM (P6, maximum value 255). False when the file cannot
// be opened or written; a regular file is then left as it was, never half written.
bool WritePpm(const std::string& path, const RgbImage& image);

// Whether VELUTIX_SNAPSHOT names a file.
bool SnapshotRequested();

// Writes the image to the file named by VELUTIX_SNAPSHOT, when that is set and not empty;
// false when that failed.
bool WriteSnapshotIfRequested(const RgbImage& image);

}  // namespace host::video
