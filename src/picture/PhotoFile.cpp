/*
 * Opens a photo, sends it to its format's decoder and closes it on every way out. A std::bad_alloc
 * that leaves a decoder ends here as Unreadable.
 */
#include <sys/stat.h>

#include <limits>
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
  // Reached only by a number outside the enumeration; the default status is Unreadable.
  return {};
}

}  // namespace

std::uint64_t FileBytes(std::FILE* file) {
  struct stat st{};
  // With the maximum, CanHold accepts any claimed size, so a pipe is not refused for having no
  // length.
  if (::fstat(fileno(file), &st) != 0 || !S_ISREG(st.st_mode)) return std::numeric_limits<std::uint64_t>::max();
  return static_cast<std::uint64_t>(st.st_size);
}

DecodedPhoto DecodePhotoFile(const std::string& path, PhotoFormat format, PhotoBound bound) {
  const std::unique_ptr<std::FILE, FileClose> file(std::fopen(path.c_str(), "rbe"));
  if (!file) return {};
  // Must come before the first read from the stream.
  std::setvbuf(file.get(), nullptr, _IOFBF, kReadBuffer);
  try {
    return Decode(file.get(), format, bound);
  } catch (const std::bad_alloc&) {
    return {};
  }
}

}  // namespace picture
