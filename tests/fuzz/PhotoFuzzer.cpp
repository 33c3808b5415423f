// A decoder of today's picture formats on any file (VELUTIX_PHOTO_DECODER names it),
// fitted into bounds the first two bytes give (at full size a header may ask for 268
// million pixels, slow but right): a decoded picture fits its bound and holds all its
// pixels.
#include <cstdint>
#include <cstdio>
#include <memory>

#include "FuzzCheck.h"
#include "picture/PhotoDecoding.h"

namespace {

using fuzz::Check;

struct FileClose {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

void Decode(const std::uint8_t* data, std::size_t size, picture::PhotoBound bound) {
  const std::unique_ptr<std::FILE, FileClose> file(fmemopen(const_cast<std::uint8_t*>(data), size, "rb"));
  Check(file != nullptr, "the input opens as a file");
  const picture::DecodedPhoto photo = VELUTIX_PHOTO_DECODER(file.get(), bound);
  if (photo.status != picture::DecodeStatus::Decoded) {
    Check(photo.image.rgb.empty(), "a refused picture holds no pixels");
    return;
  }
  const host::video::RgbImage& image = photo.image;
  Check(image.width > 0 && image.height > 0, "a decoded picture has a size");
  Check(image.rgb.size() == static_cast<std::size_t>(image.width) * image.height * 3, "every pixel is there");
  if (bound.width > 0)
    Check(image.width <= bound.width && image.height <= bound.height, "the picture is fitted into its bound");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const picture::PhotoBound bound{1 + data[0] % 64, 1 + data[1] % 64};
  Decode(data + 2, size - 2, bound);
  Decode(data + 2, size - 2, {bound.width * 16, bound.height * 16});
  return 0;
}
