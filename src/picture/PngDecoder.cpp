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

// Deflate makes at most 258 bytes of about two bits.
constexpr std::uint64_t kMostInflatedPerByte = 1032;
// A chunk that libpng keeps whole (palette, transparency, a kept text) is never larger.
constexpr png_alloc_size_t kMostChunkBytes = 8 << 20;

// libpng reports errors by a longjmp back to ReadPng; nothing is printed.
[[noreturn]] void LeaveOnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void IgnoreWarning(png_structp, png_const_charp) {}

// What ReadPng fills in: the frames that libpng's longjmp crosses hold no objects with
// destructors, so everything with one lives here, outside them.
struct PngTarget {
  PhotoBound bound;
  std::uint64_t fileBytes = 0;
  DecodeStatus status = DecodeStatus::Unreadable;
  std::vector<std::uint8_t> pixels;  // one RGBA row, or all rows when interlaced
  std::vector<png_bytep> rows;
  std::optional<PhotoRows> shown;

  // Before libpng allocates: the size and what the file can hold of it.
  bool Fits(png_uint_32 width, png_uint_32 height, std::size_t packedRowBytes) {
    if (TooManyPixels(width, height)) {
      status = DecodeStatus::TooLarge;
      return false;
    }
    return CanHold(fileBytes, static_cast<std::uint64_t>(height) * (packedRowBytes + 1), kMostInflatedPerByte);
  }

  bool Begin(png_uint_32 width, png_uint_32 height, bool interlaced, std::size_t rowBytes) {
    if (interlaced && static_cast<std::uint64_t>(height) * rowBytes > kMostDecodingMemory) {
      status = DecodeStatus::TooLarge;
      return false;
    }
    try {
      const int w = static_cast<int>(width), h = static_cast<int>(height);
      shown.emplace(w, h, FitInside(w, h, bound));
      pixels.resize(rowBytes * (interlaced ? height : 1));
      if (interlaced)
        for (png_uint_32 y = 0; y < height; ++y) rows.push_back(&pixels[y * rowBytes]);
    } catch (const std::bad_alloc&) {
      return false;
    }
    return true;
  }

  // A row of 8 or 16 bits a component; 16 are narrowed in place with rounding.
  void Put(png_bytep row, bool sixteenBits, std::size_t components) {
    if (sixteenBits)
      for (std::size_t i = 0; i < components; ++i)
        row[i] = static_cast<png_byte>(((row[2 * i] << 8 | row[2 * i + 1]) + 128) / 257);
    shown->PutRgba(row);
  }
};

// RGBA of 8 or 16 bits a component (libpng's own narrowing of 16 bits rounds otherwise).
// Chunks of any length that nothing here uses (texts, profiles, palettes, Exif, scales):
// passed over unread, as libpng would otherwise take memory for each one's whole length
// as its header gives it, however short the file.
void SkipUnusedChunks(png_structp png) {
  static constexpr png_byte kUnused[] = "tEXt\0zTXt\0iTXt\0iCCP\0sPLT\0eXIf\0pCAL\0sCAL";
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kUnused, sizeof kUnused / 5);
}

void ConvertToRgba(png_structp png, png_infop info) {
  png_set_expand(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFFFF, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
}

bool ReadPng(png_structp png, png_infop info, PngTarget* target) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (!target->Fits(width, height, png_get_rowbytes(png, info))) return false;
  const bool interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
  if (interlaced) png_set_interlace_handling(png);
  ConvertToRgba(png, info);
  const bool sixteenBits = png_get_bit_depth(png, info) == 16;
  const std::size_t components = static_cast<std::size_t>(width) * 4;
  const std::size_t rowBytes = components * (sixteenBits ? 2 : 1);
  if (png_get_rowbytes(png, info) != rowBytes || !target->Begin(width, height, interlaced, rowBytes)) return false;
  if (interlaced) {
    png_read_image(png, target->rows.data());
    for (png_bytep row : target->rows) target->Put(row, sixteenBits, components);
  } else {
    for (png_uint_32 y = 0; y < height; ++y) {
      png_read_row(png, target->pixels.data(), nullptr);
      target->Put(target->pixels.data(), sixteenBits, components);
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
  target.fileBytes = FileBytes(file);
  bool read = false;
  if (info != nullptr) {
    png_init_io(png, file);
    png_set_user_limits(png, kMostPhotoSide, kMostPhotoSide);
    png_set_chunk_malloc_max(png, kMostChunkBytes);
    SkipUnusedChunks(png);
    read = ReadPng(png, info, &target);
  }
  png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
  if (!read) return {target.status, {}};
  return {DecodeStatus::Decoded, target.shown->Take()};
}

}  // namespace picture
