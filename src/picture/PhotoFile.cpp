/*
 * Opens a photo, hands it to the decoder of the given format and closes it on every way out. The
 * format comes from the caller and is not checked against the contents.
 */
#include <memory>
#include <new>

#include "picture/PhotoDecoding.h"
#include "picture/PhotoFormat.h"

namespace picture {

namespace {

constexpr std::size_t kReadBuffer = 1 << 18;  // a photo is read in few system calls

struct FileClose {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

DecodedPhoto Decode(std::FILE* file, PhotoFormat format, PhotoBound bound) {
  switch (format) {
    case PhotoFormat::Png:
      return DecodePng(file, bound);
    case PhotoFormat::Jpeg:
      return DecodeJpeg(file, bound);
    case PhotoFormat::Gif:
      return DecodeGif(file, bound);
    case PhotoFormat::Bmp:
      return DecodeBmp(file, bound);
    case PhotoFormat::Webp:
      return DecodeWebp(file, bound);
  }
  // Reached only by a value outside the enumerators; the result is Unreadable.
  return {};
}

}  // namespace

DecodedPhoto DecodePhotoFile(const std::string& path, PhotoFormat format, PhotoBound bound) {
  const std::unique_ptr<std::FILE, FileClose> file(std::fopen(path.c_str(), "rbe"));
  if (!file) return {};
  // Must come before the first read; the null pointer leaves the buffer's allocation to the C
  // library.
  std::setvbuf(file.get(), nullptr, _IOFBF, kReadBuffer);
  try {
    return Decode(file.get(), format, bound);
  } catch (const std::bad_alloc&) {
    // A failed allocation in a decoder ends here as Unreadable.
    return {};
  }
}

}  // namespace picture
