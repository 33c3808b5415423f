// The copy for VELUTIX_SNAPSHOT is a by-product of showing a picture: its failure is told
// once in a run, after the picture, and never hides the picture itself.
#pragma once

#include <string_view>

#include "picture/PictureHost.h"

namespace picture {

inline constexpr std::string_view kSnapshotFailedText = "Bildkopie für VELUTIX_SNAPSHOT kann nicht geschrieben werden!";

// Tells the user, the first time in a run that a copy was not `written`.
void TellSnapshotFailure(PictureHost& host, bool written);

}  // namespace picture
