// WebP through libwebp: a still picture is decoded straight to the size it is shown at;
// of an animation, the first frame on its canvas.
#include <webp/decode.h>
#include <webp/demux.h>

#include <cstring>
#include <memory>
#include <vector>

#include "picture/PhotoDecoding.h"
#include "picture/PhotoRows.h"

namespace picture {

namespace {

// The RIFF header and the first chunk's, which give the picture's size and kind.
constexpr std::size_t kHeaderBytes = 64;
constexpr std::size_t kRiffHeaderBytes = 12;
constexpr std::uint64_t kRgbaBytes = 4;

std::vector<std::uint8_t> ReadUpTo(std::FILE* file, std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
  // Shrinks to what fread delivered, so a short file or a read error yields fewer bytes, not zero
  // padding.
  bytes.resize(std::fread(bytes.data(), 1, count, file));
  return bytes;
}

// The bytes the RIFF header says the file holds; 0 for a file that is not RIFF WEBP.
std::uint64_t RiffBytes(const std::vector<std::uint8_t>& header) {
  // The length is tested first, so that a very short file is not compared beyond its end.
  if (header.size() < kRiffHeaderBytes || std::memcmp(header.data(), "RIFF", 4) != 0 ||
      std::memcmp(header.data() + 8, "WEBP", 4) != 0)
    return 0;
  // The size is little-endian: bytes 24 01 00 00 (hex) give 292, hence 300 bytes with the 8 of tag
  // and size field. The top byte is widened before its shift, because from 80h up it would reach
  // the sign bit of an int.
  const std::uint64_t payload = header[4] | header[5] << 8 | header[6] << 16 | static_cast<std::uint64_t>(header[7]) << 24;
  return payload + 8;
}

// The decoded pixels held at once: an animation's canvas, or a still picture as shown.
std::uint64_t HeldPixels(const WebPBitstreamFeatures& features, PhotoBound bound) {
  if (features.has_animation) return static_cast<std::uint64_t>(features.width) * static_cast<unsigned>(features.height);
  const PhotoSize shown = FitInside(features.width, features.height, bound);
  return static_cast<std::uint64_t>(shown.width) * static_cast<unsigned>(shown.height);
}

// Refusals from the header alone, before the rest of the file is read.
DecodeStatus Refusal(std::uint64_t riffBytes, std::uint64_t fileBytes, const WebPBitstreamFeatures& features,
                     PhotoBound bound) {
  // A truncated file is refused here; bytes after the RIFF data are allowed.
  if (riffBytes == 0 || riffBytes > fileBytes) return DecodeStatus::Unreadable;
  if (TooManyPixels(static_cast<unsigned>(features.width), static_cast<unsigned>(features.height)))
    return DecodeStatus::TooLarge;
  // File bytes and held pixels are each measured against the limit, not their sum. A still picture
  // shown at 1000 x 500 counts as 2,000,000 bytes, whatever its stored size.
  if (riffBytes > kMostDecodingMemory || HeldPixels(features, bound) * kRgbaBytes > kMostDecodingMemory)
    return DecodeStatus::TooLarge;
  return DecodeStatus::Decoded;
}

// Feeds the rows from top to bottom. The stride is in bytes and may exceed width * 4 where the
// decoder pads its rows.
host::video::RgbImage Reduced(const std::uint8_t* rgba, std::size_t stride, int width, int height, PhotoSize shown) {
  PhotoRows rows(width, height, shown);
  for (int y = 0; y < height; ++y) rows.PutRgba(rgba + y * stride);
  return rows.Take();
}

struct AnimationRelease {
  void operator()(WebPAnimDecoder* decoder) const { WebPAnimDecoderDelete(decoder); }
};

// The decoder reads from bytes and owns the canvas it hands out, so both must outlive the
// reduction to the shown size.
DecodedPhoto FirstFrame(const std::vector<std::uint8_t>& bytes, PhotoBound bound) {
  const WebPData data{bytes.data(), bytes.size()};
  WebPAnimDecoderOptions options;
  if (!WebPAnimDecoderOptionsInit(&options)) return {};
  options.color_mode = MODE_RGBA;
  const std::unique_ptr<WebPAnimDecoder, AnimationRelease> decoder(WebPAnimDecoderNew(&data, &options));
  WebPAnimInfo info;
  if (!decoder || !WebPAnimDecoderGetInfo(decoder.get(), &info)) return {};
  // The canvas size is tested again as the animation decoder reports it, before it is narrowed to
  // int.
  if (TooManyPixels(info.canvas_width, info.canvas_height)) return {DecodeStatus::TooLarge, {}};
  std::uint8_t* canvas = nullptr;
  int timestamp = 0;
  if (!WebPAnimDecoderGetNext(decoder.get(), &canvas, &timestamp)) return {};
  const int width = static_cast<int>(info.canvas_width), height = static_cast<int>(info.canvas_height);
  return {DecodeStatus::Decoded,
          Reduced(canvas, static_cast<std::size_t>(width) * 4, width, height, FitInside(width, height, bound))};
}

// Frees libwebp's output on each way out, a failed decode included; the returned image is built
// before this runs.
struct DecodedBuffer {
  WebPDecBuffer* buffer;
  ~DecodedBuffer() { WebPFreeDecBuffer(buffer); }
};

DecodedPhoto StillPicture(const std::vector<std::uint8_t>& bytes, int width, int height, PhotoBound bound) {
  WebPDecoderConfig config;
  if (!WebPInitDecoderConfig(&config)) return {};
  const PhotoSize shown = FitInside(width, height, bound);
  config.output.colorspace = MODE_RGBA;
  // Scaling is requested only when the sizes differ. Decoding then goes directly to the smaller
  // buffer, which is why HeldPixels counts the shown size for stills.
  if (shown.width != width || shown.height != height) {
    config.options.use_scaling = 1;
    config.options.scaled_width = shown.width;
    config.options.scaled_height = shown.height;
  }
  const DecodedBuffer release{&config.output};
  if (WebPDecode(bytes.data(), bytes.size(), &config) != VP8_STATUS_OK) return {};
  const WebPRGBABuffer& rgba = config.output.u.RGBA;
  const int outWidth = config.output.width, outHeight = config.output.height;
  // The output already has its final size, so source and target are equal and the rows are only
  // converted.
  return {DecodeStatus::Decoded,
          Reduced(rgba.rgba, static_cast<std::size_t>(rgba.stride), outWidth, outHeight, {outWidth, outHeight})};
}

}  // namespace

// Probes the first 64 bytes, so the size limits are applied before memory is taken for the whole
// file.
DecodedPhoto DecodeWebp(std::FILE* file, PhotoBound bound) {
  std::vector<std::uint8_t> bytes = ReadUpTo(file, kHeaderBytes);
  WebPBitstreamFeatures features;
  if (WebPGetFeatures(bytes.data(), bytes.size(), &features) != VP8_STATUS_OK) return {};
  const std::uint64_t riffBytes = RiffBytes(bytes);
  if (const DecodeStatus refused = Refusal(riffBytes, FileBytes(file), features, bound);
      refused != DecodeStatus::Decoded)
    return {refused, {}};
  // Drops bytes behind the RIFF data when the file is shorter than the probe; this also keeps the
  // subtraction below from wrapping. For 300 RIFF bytes, 236 more are read after the first 64.
  if (bytes.size() > riffBytes) bytes.resize(riffBytes);
  const std::vector<std::uint8_t> rest = ReadUpTo(file, riffBytes - bytes.size());
  bytes.insert(bytes.end(), rest.begin(), rest.end());
  if (features.has_animation) return FirstFrame(bytes, bound);
  return StillPicture(bytes, features.width, features.height, bound);
}

}  // namespace picture
