// The picture module's entries for decoding (the module is loaded at the first picture,
// so that the program starts without the image libraries). Plain C across the boundary:
// the module and the program may each have their own C++ runtime.
#pragma once

extern "C" {

struct VelutixPhoto {
  int status;  // a picture::DecodeStatus
  int width;
  int height;
  const unsigned char* rgb;  // width x height pixels, red, green, blue
  void* owner;               // the module's; given back with VelutixReleasePhoto
};

// Decodes the file in the format (a picture::PhotoFormat), fitted into the bound in
// pixels (0 x 0: at full size).
void VelutixDecodePhoto(const char* path, int format, int boundWidth, int boundHeight, VelutixPhoto* photo);
void VelutixReleasePhoto(VelutixPhoto* photo);
}
