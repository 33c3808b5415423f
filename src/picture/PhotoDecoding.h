// Decoding the picture formats of today's files (PNG, JPEG, GIF, BMP, WebP) into RGB,
// either at full size or reduced to about the size they are shown at.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "host/video/ScreenImage.h"

namespace picture {

// Larger pictures are refused before any pixel is decoded (16384 x 16384), and so are
// pictures wider or higher than kMostPhotoSide.
inline constexpr std::uint64_t kMostPhotoPixels = 268'435'456;
inline constexpr std::uint32_t kMostPhotoSide = 65535;
// What a decoder may hold for one picture besides its rows as shown: a frame or canvas
// held whole, libjpeg's coefficients, the bytes of a file read whole.
inline constexpr std::uint64_t kMostDecodingMemory = 512ull << 20;

// The area, in pixels, a picture is fitted into; 0 x 0 asks for the full size.
struct PhotoBound {
  int width = 0;
  int height = 0;
};

// OutOfMemory: the picture was decoded, but the program's heap budget could not take it.
enum class DecodeStatus { Decoded, Unreadable, TooLarge, OutOfMemory };

struct DecodedPhoto {
  DecodeStatus status = DecodeStatus::Unreadable;
  host::video::RgbImage image;  // transparent parts over black
};

struct PhotoSize {
  int width = 0;
  int height = 0;
  bool operator==(const PhotoSize&) const = default;
};

// The size a picture of `width` x `height` is decoded to within the bound: in its own
// proportions, as large as fits, never enlarged.
PhotoSize FitInside(int width, int height, PhotoBound bound);

inline bool TooManyPixels(std::uint64_t width, std::uint64_t height) {
  return width > kMostPhotoSide || height > kMostPhotoSide || width * height > kMostPhotoPixels;
}

// The size of the file being read, when it is a regular file; otherwise as large as can be.
std::uint64_t FileBytes(std::FILE* file);

// Whether a file of `fileBytes` can hold `decoded` bytes or pixels when each of its bytes
// decodes to at most `perByte` of them: a small file that claims a huge picture cannot.
inline bool CanHold(std::uint64_t fileBytes, std::uint64_t decoded, std::uint64_t perByte) {
  return decoded / perByte <= fileBytes;
}

enum class PhotoFormat : int;

// Decodes the file as the format says; a file that cannot be opened is Unreadable.
DecodedPhoto DecodePhotoFile(const std::string& path, PhotoFormat format, PhotoBound bound);

// Each reads the whole file; a damaged or cut-short file is Unreadable.
DecodedPhoto DecodePng(std::FILE* file, PhotoBound bound);
DecodedPhoto DecodeJpeg(std::FILE* file, PhotoBound bound);
DecodedPhoto DecodeGif(std::FILE* file, PhotoBound bound);  // its first frame
DecodedPhoto DecodeBmp(std::FILE* file, PhotoBound bound);
DecodedPhoto DecodeWebp(std::FILE* file, PhotoBound bound);  // its first frame

}  // namespace picture
