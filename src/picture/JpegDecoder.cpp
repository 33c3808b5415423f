// JPEG through libjpeg-turbo; a picture shown smaller than it is comes out of the
// decoder already reduced (DCT scaling), never at its full size.
#include <csetjmp>
#include <cstdio>  // before jpeglib.h, which needs FILE and size_t
#include <jpeglib.h>
#include <jerror.h>
#include <new>
#include <optional>
#include <vector>

#include "picture/JpegFileSource.h"
#include "picture/PhotoDecoding.h"
#include "picture/PhotoRows.h"

namespace picture {

namespace {

struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf leave;
};

// libjpeg reports errors by a longjmp back to ReadJpeg; nothing is printed.
[[noreturn]] void LeaveOnError(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->leave, 1); }
// Of the warnings, those that say the data ended early or cannot be decoded (which
// libjpeg would paper over with grey) make the file unreadable at once; others, such as
// stray bytes before a marker, leave a picture that shows as it should.
bool Damaged(int code) {
  return code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER || code == JWRN_HUFF_BAD_CODE || code == JWRN_ARITH_BAD_CODE;
}
void NoteWarning(j_common_ptr info, int level) {
  if (level < 0 && Damaged(info->err->msg_code)) LeaveOnError(info);
}
void PrintNothing(j_common_ptr) {}

// The objects with destructors live here, outside the frames that longjmp crosses.
struct JpegTarget {
  PhotoBound bound;
  DecodeStatus status = DecodeStatus::Unreadable;
  std::vector<std::uint8_t> row;
  std::optional<PhotoRows> shown;

  bool Begin(int width, int height, int components) {
    try {
      row.resize(static_cast<std::size_t>(width) * components);
      shown.emplace(width, height, FitInside(width, height, bound));
    } catch (const std::bad_alloc&) {
      return false;
    }
    return true;
  }

  // CMYK as Adobe writes it (inverted) to RGB, in place.
  void CmykToRgb(int width) {
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* in = &row[static_cast<std::size_t>(x) * 4];
      const unsigned k = in[3];
      std::uint8_t* out = &row[static_cast<std::size_t>(x) * 3];
      const std::uint8_t c = in[0], m = in[1], y = in[2];
      out[0] = static_cast<std::uint8_t>((c * k + 127) / 255);
      out[1] = static_cast<std::uint8_t>((m * k + 127) / 255);
      out[2] = static_cast<std::uint8_t>((y * k + 127) / 255);
    }
  }
};

// The smallest scaling M/8 that keeps the picture at least `shown` large.
unsigned ScaleEighths(JDIMENSION width, JDIMENSION height, PhotoSize shown) {
  for (unsigned eighths = 1; eighths < 8; ++eighths) {
    if ((width * eighths + 7) / 8 >= static_cast<JDIMENSION>(shown.width) &&
        (height * eighths + 7) / 8 >= static_cast<JDIMENSION>(shown.height))
      return eighths;
  }
  return 8;
}

void ChooseOutput(jpeg_decompress_struct* info, PhotoBound bound) {
  const bool cmyk = info->jpeg_color_space == JCS_CMYK || info->jpeg_color_space == JCS_YCCK;
  info->out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGB;
  const PhotoSize shown = FitInside(static_cast<int>(info->image_width), static_cast<int>(info->image_height), bound);
  info->scale_num = ScaleEighths(info->image_width, info->image_height, shown);
  info->scale_denom = 8;
  if (info->scale_num < 8) {
    // Reduced for the screen: the quicker methods do as well there.
    info->dct_method = JDCT_IFAST;
    info->do_fancy_upsampling = FALSE;
  }
}

bool ReadJpeg(jpeg_decompress_struct* info, JpegErrors* errors, JpegFileSource* source, JpegTarget* target) {
  if (setjmp(errors->leave)) return false;
  jpeg_create_decompress(info);
  // Beyond it, a picture needing its coefficients whole (progressive) is refused at once.
  info->mem->max_memory_to_use = static_cast<long>(kMostDecodingMemory);
  source->Attach(info);
  if (jpeg_read_header(info, TRUE) != JPEG_HEADER_OK) return false;
  if (TooManyPixels(info->image_width, info->image_height)) {
    target->status = DecodeStatus::TooLarge;
    return false;
  }
  ChooseOutput(info, target->bound);
  jpeg_start_decompress(info);
  const int width = static_cast<int>(info->output_width);
  if (!target->Begin(width, static_cast<int>(info->output_height), info->output_components)) return false;
  while (info->output_scanline < info->output_height) {
    JSAMPROW row = target->row.data();
    if (jpeg_read_scanlines(info, &row, 1) != 1) return false;
    if (info->out_color_space == JCS_CMYK) target->CmykToRgb(width);
    target->shown->PutRgb(target->row.data());
  }
  jpeg_finish_decompress(info);
  return true;
}

}  // namespace

DecodedPhoto DecodeJpeg(std::FILE* file, PhotoBound bound) {
  jpeg_decompress_struct info{};
  JpegErrors errors{};
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = LeaveOnError;
  errors.manager.emit_message = NoteWarning;
  errors.manager.output_message = PrintNothing;
  JpegTarget target;
  target.bound = bound;
  JpegFileSource source(file);
  const bool read = ReadJpeg(&info, &errors, &source, &target);
  jpeg_destroy_decompress(&info);  // also when it was never created (the struct is zeroed)
  if (!read) return {target.status, {}};
  return {DecodeStatus::Decoded, target.shown->Take()};
}

}  // namespace picture
