// WebP through libwebp: a still picture is decoded straight to the size it is shown at;
// of an animation, the first frame on its canvas.
#include <webp/decode.h>
#include <webp/demux.h>

#include <memory>
#include <vector>

#include "picture/PhotoDecoding.h"
#include "picture/PhotoRows.h"

namespace picture {

namespace {

// ReadAll grows its buffer by this much and asks for this much at every step.
constexpr std::size_t kReadChunk = 1 << 16;

// Only a short read ends the loop, so a file of exactly 65536 bytes takes a second fread, which
// returns 0. For 100000 bytes the reads give 65536 and 34464, and the last resize cuts the buffer
// to what arrived. A read error ends it the same way, and the caller gets the bytes read so far.
std::vector<std::uint8_t> ReadAll(std::FILE* file) {
  std::vector<std::uint8_t> bytes;
  for (;;) {
    const std::size_t had = bytes.size();
    bytes.resize(had + kReadChunk);
    const std::size_t got = std::fread(bytes.data() + had, 1, kReadChunk, file);
    bytes.resize(had + got);
    if (got < kReadChunk) return bytes;
  }
}

// Rows go in from top to bottom, each found by stride and not by width * 4, since a decoder may
// pad its rows.
host::video::RgbImage Reduced(const std::uint8_t* rgba, std::size_t stride, int width, int height, PhotoSize shown) {
  PhotoRows rows(width, height, shown);
  for (int y = 0; y < height; ++y) rows.PutRgba(rgba + y * stride);
  return rows.Take();
}

// The decoder is a C object that must go back through libwebp's own delete function.
struct AnimationRelease {
  void operator()(WebPAnimDecoder* decoder) const { WebPAnimDecoderDelete(decoder); }
};

DecodedPhoto FirstFrame(const std::vector<std::uint8_t>& bytes, PhotoBound bound) {
  // WebPData only points at the bytes, and the decoder keeps reading from them, so the vector must
  // outlive it.
  const WebPData data{bytes.data(), bytes.size()};
  WebPAnimDecoderOptions options;
  if (!WebPAnimDecoderOptionsInit(&options)) return {};
  options.color_mode = MODE_RGBA;
  const std::unique_ptr<WebPAnimDecoder, AnimationRelease> decoder(WebPAnimDecoderNew(&data, &options));
  WebPAnimInfo info;
  if (!decoder || !WebPAnimDecoderGetInfo(decoder.get(), &info)) return {};
  if (TooManyPixels(info.canvas_width, info.canvas_height)) return {DecodeStatus::TooLarge, {}};
  std::uint8_t* canvas = nullptr;
  int timestamp = 0;
  if (!WebPAnimDecoderGetNext(decoder.get(), &canvas, &timestamp)) return {};
  const int width = static_cast<int>(info.canvas_width), height = static_cast<int>(info.canvas_height);
  // The canvas belongs to the decoder. Reduced has taken its rows before the locals are destroyed,
  // so the pointer is still good here.
  return {DecodeStatus::Decoded,
          Reduced(canvas, static_cast<std::size_t>(width) * 4, width, height, FitInside(width, height, bound))};
}

struct DecodedBuffer {
  WebPDecBuffer* buffer;
  ~DecodedBuffer() { WebPFreeDecBuffer(buffer); }
};

// libwebp scales while it decodes, so the full-size picture is never held as RGBA. Reduced then
// gets equal source and target sizes.
DecodedPhoto StillPicture(const std::vector<std::uint8_t>& bytes, int width, int height, PhotoBound bound) {
  WebPDecoderConfig config;
  if (!WebPInitDecoderConfig(&config)) return {};
  const PhotoSize shown = FitInside(width, height, bound);
  config.output.colorspace = MODE_RGBA;
  if (shown.width != width || shown.height != height) {
    config.options.use_scaling = 1;
    config.options.scaled_width = shown.width;
    config.options.scaled_height = shown.height;
  }
  // Set up before WebPDecode, so the output memory is also released when decoding fails.
  const DecodedBuffer release{&config.output};
  if (WebPDecode(bytes.data(), bytes.size(), &config) != VP8_STATUS_OK) return {};
  const WebPRGBABuffer& rgba = config.output.u.RGBA;
  const int outWidth = config.output.width, outHeight = config.output.height;
  return {DecodeStatus::Decoded,
          Reduced(rgba.rgba, static_cast<std::size_t>(rgba.stride), outWidth, outHeight, {outWidth, outHeight})};
}

}  // namespace

DecodedPhoto DecodeWebp(std::FILE* file, PhotoBound bound) {
  const std::vector<std::uint8_t> bytes = ReadAll(file);
  WebPBitstreamFeatures features;
  if (WebPGetFeatures(bytes.data(), bytes.size(), &features) != VP8_STATUS_OK) return {};
  // The size comes from the header alone, so an oversized picture is turned away before its pixels
  // are decoded.
  if (TooManyPixels(static_cast<unsigned>(features.width), static_cast<unsigned>(features.height)))
    return {DecodeStatus::TooLarge, {}};
  if (features.has_animation) return FirstFrame(bytes, bound);
  return StillPicture(bytes, features.width, features.height, bound);
}

}  // namespace picture
