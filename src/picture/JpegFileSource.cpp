/*
 * Feeds libjpeg from a FILE through callbacks that share one buffer. Attach hands over the
 * manager, Fill replaces the whole buffer once it is used up, and Skip moves through it, calling
 * Fill as needed.
 */
#include "picture/JpegFileSource.h"

#include <jerror.h>

namespace picture {

namespace {

constexpr std::size_t kBlock = 1 << 18;
constexpr JOCTET kEndOfImage[] = {0xFF, JPEG_EOI};

}  // namespace

JpegFileSource::JpegFileSource(std::FILE* file) : file_(file), buffer_(kBlock) {
  manager_.init_source = Start;
  manager_.fill_input_buffer = Fill;
  manager_.skip_input_data = Skip;
  manager_.resync_to_restart = jpeg_resync_to_restart;
  manager_.term_source = End;
}

void JpegFileSource::Attach(jpeg_decompress_struct* info) { info->src = &manager_; }

boolean JpegFileSource::Fill(j_decompress_ptr info) {
  auto* source = reinterpret_cast<JpegFileSource*>(info->src);
  const std::size_t read = std::fread(source->buffer_.data(), 1, source->buffer_.size(), source->file_);
  source->manager_.next_input_byte = source->buffer_.data();
  source->manager_.bytes_in_buffer = read;
  if (read == 0) {
    const auto common = reinterpret_cast<j_common_ptr>(info);
    if (!source->started_) {
      info->err->msg_code = JERR_INPUT_EMPTY;
      // error_exit does not return, so what follows is reached only after earlier data.
      info->err->error_exit(common);
    }
    // The image ends here; the warning tells the decoder's owner that it was cut short.
    info->err->msg_code = JWRN_JPEG_EOF;
    info->err->emit_message(common, -1);
    // A made-up end marker lets the decoder finish instead of asking for bytes forever.
    source->manager_.next_input_byte = kEndOfImage;
    source->manager_.bytes_in_buffer = sizeof kEndOfImage;
  }
  source->started_ = true;
  return TRUE;
}

void JpegFileSource::Skip(j_decompress_ptr info, long count) {
  jpeg_source_mgr* manager = info->src;
  // With 1000 bytes buffered, skipping 300000 leaves 299000, then 36856 after a full block of
  // 262144. At the end of the file each Fill still supplies two bytes, so the loop ends.
  while (count > static_cast<long>(manager->bytes_in_buffer)) {
    count -= static_cast<long>(manager->bytes_in_buffer);
    Fill(info);
  }
  if (count <= 0) return;
  manager->next_input_byte += count;
  manager->bytes_in_buffer -= static_cast<std::size_t>(count);
}

}  // namespace picture
