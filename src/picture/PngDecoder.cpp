// PNG through libpng, row by row; an interlaced picture needs all of its rows at once.
#include <png.h>

#include <csetjmp>
#include <new>
#include <optional>
#include <vector>

#include "picture/PhotoDecoding.h"
#include "picture/PhotoRows.h"

namespace picture {

namespace {

// libpng reports errors by a longjmp back to ReadPng; nothing is printed.
[[noreturn]] void LeaveOnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void IgnoreWarning(png_structp, png_const_charp) {}

// What ReadPng fills in: the frames that libpng's longjmp crosses hold no objects with
// destructors, so everything with one lives here, outside them.
struct PngTarget {
  PhotoBound bound;
  DecodeStatus status = DecodeStatus::Unreadable;
  std::vector<std::uint8_t> pixels;  // one RGBA row, or all rows when interlaced
  std::vector<png_bytep> rows;
  std::optional<PhotoRows> shown;

  bool Begin(png_uint_32 width, png_uint_32 height, bool interlaced) {
    if (TooManyPixels(width, height)) {
      status = DecodeStatus::TooLarge;
      return false;
    }
    try {
      const int w = static_cast<int>(width), h = static_cast<int>(height);
      shown.emplace(w, h, FitInside(w, h, bound));
      pixels.resize(static_cast<std::size_t>(width) * 4 * (interlaced ? height : 1));
      if (interlaced)
        for (png_uint_32 y = 0; y < height; ++y) rows.push_back(&pixels[static_cast<std::size_t>(y) * width * 4]);
    } catch (const std::bad_alloc&) {
      return false;
    }
    return true;
  }
};

void ConvertToRgba(png_structp png, png_infop info) {
  png_set_expand(png);
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
}

bool ReadPng(png_structp png, png_infop info, PngTarget* target) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  const bool interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
  if (!target->Begin(width, height, interlaced)) return false;
  if (interlaced) png_set_interlace_handling(png);
  ConvertToRgba(png, info);
  if (png_get_rowbytes(png, info) != static_cast<std::size_t>(width) * 4) return false;
  if (interlaced) {
    png_read_image(png, target->rows.data());
    for (png_bytep row : target->rows) target->shown->PutRgba(row);
  } else {
    for (png_uint_32 y = 0; y < height; ++y) {
      png_read_row(png, target->pixels.data(), nullptr);
      target->shown->PutRgba(target->pixels.data());
    }
  }
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

DecodedPhoto DecodePng(std::FILE* file, PhotoBound bound) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, LeaveOnError, IgnoreWarning);
  if (png == nullptr) return {};
  png_infop info = png_create_info_struct(png);
  PngTarget target;
  target.bound = bound;
  bool read = false;
  if (info != nullptr) {
    png_init_io(png, file);
    png_set_user_limits(png, 0x7FFFFFFF, 0x7FFFFFFF);  // the pixel count is checked instead
    read = ReadPng(png, info, &target);
  }
  png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
  if (!read) return {target.status, {}};
  return {DecodeStatus::Decoded, target.shown->Take()};
}

}  // namespace picture
