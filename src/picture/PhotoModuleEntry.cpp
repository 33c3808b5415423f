/*
 * Runs the decoder behind a C interface: the result stays on the heap as a DecodedPhoto, the
 * caller gets a view into its pixels with the owner pointer, and the release entry deletes it.
 */
#include "picture/PhotoModuleEntry.h"

#include <new>

#include "picture/PhotoDecoding.h"
#include "picture/PhotoFormat.h"

extern "C" void VelutixDecodePhoto(const char* path, int format, int boundWidth, int boundHeight, VelutixPhoto* photo) {
  *photo = {static_cast<int>(picture::DecodeStatus::Unreadable), 0, 0, nullptr, nullptr};
  auto* decoded = new (std::nothrow) picture::DecodedPhoto(
      picture::DecodePhotoFile(path, static_cast<picture::PhotoFormat>(format), {boundWidth, boundHeight}));
  if (decoded == nullptr) return;
  *photo = {static_cast<int>(decoded->status), decoded->image.width, decoded->image.height, decoded->image.rgb.data(),
            decoded};
}

// Deleting null does nothing, so a photo without an owner may be released too.
extern "C" void VelutixReleasePhoto(VelutixPhoto* photo) {
  delete static_cast<picture::DecodedPhoto*>(photo->owner);
  photo->owner = nullptr;
  photo->rgb = nullptr;
}
