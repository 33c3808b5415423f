/*
 * Picks the decoder for a recognised format and binds it to the input, which the caller must keep
 * alive as long as the decoder.
 */
#include "decompress/Decoder.h"
#include "decompress/Decoders.h"

namespace decompress {

std::unique_ptr<TDecoder> MakeDecoder(Format format, TByteInput& input) {
  switch (format) {
    case Format::gzip: return MakeGzipDecoder(input);
    case Format::bzip2: return MakeBzip2Decoder(input);
    case Format::xz:
    case Format::lzma: return MakeXzDecoder(input, format);
    case Format::zstd: return MakeZstdDecoder(input);
    case Format::lz4: return MakeLz4Decoder(input);
    case Format::lzw: return MakeLzwDecoder(input);
    // Data that is not compressed needs no decoder, so the caller must expect a null pointer.
    case Format::none: break;
  }
  return nullptr;
}

}  // namespace decompress
