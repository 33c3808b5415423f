// GIF through giflib: the first frame on the logical screen, transparent and uncovered
// parts black. Rows of a plain frame are taken one at a time; an interlaced frame comes
// in four passes and is held whole (one byte a pixel).
#include <gif_lib.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "picture/PhotoDecoding.h"
#include "picture/PhotoRows.h"

namespace picture {

namespace {

int ReadFromFile(GifFileType* gif, GifByteType* bytes, int length) {
  return static_cast<int>(
      std::fread(bytes, 1, static_cast<std::size_t>(length), static_cast<std::FILE*>(gif->UserData)));
}

struct GifClose {
  void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};
using GifFile = std::unique_ptr<GifFileType, GifClose>;

constexpr int kNoTransparency = -1;

// An LZW code takes three bits or more and stands for at most 4,096 pixels.
constexpr std::uint64_t kMostPixelsPerByte = 4096 * 8 / 3;

// The logical screen and the frame, against what the file can hold: a screen the frame
// does not fill is black, but a small file that claims a huge one is refused all the same.
DecodeStatus Refusal(const GifFileType* gif, std::uint64_t fileBytes) {
  const GifImageDesc& frame = gif->Image;
  if (TooManyPixels(static_cast<unsigned>(frame.Width), static_cast<unsigned>(frame.Height)))
    return DecodeStatus::TooLarge;
  const std::uint64_t screenPixels = static_cast<std::uint64_t>(gif->SWidth) * static_cast<unsigned>(gif->SHeight);
  const std::uint64_t framePixels = static_cast<std::uint64_t>(frame.Width) * static_cast<unsigned>(frame.Height);
  if (frame.Interlace && framePixels > kMostDecodingMemory) return DecodeStatus::TooLarge;
  if (!CanHold(fileBytes, std::max(screenPixels, framePixels), kMostPixelsPerByte)) return DecodeStatus::Unreadable;
  return DecodeStatus::Decoded;
}

// The transparent colour of the frame that follows, from its graphic control block.
bool ReadExtension(GifFileType* gif, int& transparent) {
  int code = 0;
  GifByteType* block = nullptr;
  if (DGifGetExtension(gif, &code, &block) != GIF_OK) return false;
  if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr) {
    GraphicsControlBlock control{};
    if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK) transparent = control.TransparentColor;
  }
  while (block != nullptr)
    if (DGifGetExtensionNext(gif, &block) != GIF_OK) return false;
  return true;
}

// A logical screen of no size takes the frame's.
bool HasScreen(const GifFileType* gif) { return gif->SWidth > 0 && gif->SHeight > 0; }

class FramePainter {
 public:
  FramePainter(GifFileType* gif, int transparent, PhotoBound bound)
      : gif_(gif),
        frame_(gif->Image),
        colors_(frame_.ColorMap != nullptr ? frame_.ColorMap : gif->SColorMap),
        transparent_(transparent),
        width_(HasScreen(gif) ? gif->SWidth : frame_.Width),
        height_(HasScreen(gif) ? gif->SHeight : frame_.Height),
        shown_(width_, height_, FitInside(width_, height_, bound)),
        indices_(static_cast<std::size_t>(std::max(frame_.Width, 0))),
        rgb_(static_cast<std::size_t>(width_) * 3) {}

  bool Paint() {
    if (colors_ == nullptr) return false;
    if (frame_.Interlace && !ReadInterlaced()) return false;
    // The canvas is black where the frame does not reach.
    const int from = std::min(frame_.Left, width_), to = std::min(frame_.Left + frame_.Width, width_);
    for (int y = 0; y < height_; ++y) {
      const int line = y - frame_.Top;
      if (line < 0 || line >= frame_.Height) {
        shown_.PutRgb(rgb_.data(), 0, 0);
        continue;
      }
      const GifPixelType* indices = nullptr;
      if (frame_.Interlace) {
        indices = &whole_[static_cast<std::size_t>(line) * frame_.Width];
      } else {
        if (DGifGetLine(gif_, indices_.data(), frame_.Width) != GIF_OK) return false;
        indices = indices_.data();
      }
      std::fill(rgb_.begin() + from * 3, rgb_.begin() + to * 3, 0);
      PaintLine(indices);
      shown_.PutRgb(rgb_.data(), from, to);
    }
    return true;
  }

  host::video::RgbImage Take() { return shown_.Take(); }

 private:
  // The rows in the order of their passes: every 8th from 0, every 8th from 4, every 4th
  // from 2, every 2nd from 1.
  bool ReadInterlaced() {
    whole_.resize(static_cast<std::size_t>(frame_.Width) * frame_.Height);
    constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
      for (int line = kStart[pass]; line < frame_.Height; line += kStep[pass]) {
        if (DGifGetLine(gif_, &whole_[static_cast<std::size_t>(line) * frame_.Width], frame_.Width) != GIF_OK)
          return false;
      }
    }
    return true;
  }

  void PaintLine(const GifPixelType* indices) {
    for (int i = 0; i < frame_.Width; ++i) {
      const int x = frame_.Left + i;
      if (x >= width_) break;
      const int index = indices[i];
      if (index == transparent_ || index >= colors_->ColorCount) continue;
      const GifColorType& color = colors_->Colors[index];
      rgb_[static_cast<std::size_t>(x) * 3] = color.Red;
      rgb_[static_cast<std::size_t>(x) * 3 + 1] = color.Green;
      rgb_[static_cast<std::size_t>(x) * 3 + 2] = color.Blue;
    }
  }

  GifFileType* gif_;
  GifImageDesc frame_;
  const ColorMapObject* colors_;
  int transparent_;
  int width_, height_;
  PhotoRows shown_;
  std::vector<GifPixelType> indices_;
  std::vector<GifPixelType> whole_;
  std::vector<std::uint8_t> rgb_;
};

DecodedPhoto ReadFirstFrame(GifFileType* gif, std::uint64_t fileBytes, PhotoBound bound) {
  if (TooManyPixels(static_cast<unsigned>(gif->SWidth), static_cast<unsigned>(gif->SHeight)))
    return {DecodeStatus::TooLarge, {}};
  int transparent = kNoTransparency;
  for (;;) {
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif, &record) != GIF_OK) return {};
    if (record == EXTENSION_RECORD_TYPE) {
      if (!ReadExtension(gif, transparent)) return {};
    } else if (record == IMAGE_DESC_RECORD_TYPE) {
      if (DGifGetImageDesc(gif) != GIF_OK) return {};
      if (gif->Image.Width <= 0 || gif->Image.Height <= 0) return {};
      if (const DecodeStatus refused = Refusal(gif, fileBytes); refused != DecodeStatus::Decoded) return {refused, {}};
      FramePainter painter(gif, transparent, bound);
      if (!painter.Paint()) return {};
      return {DecodeStatus::Decoded, painter.Take()};
    } else {
      return {};  // the end, and no picture
    }
  }
}

}  // namespace

DecodedPhoto DecodeGif(std::FILE* file, PhotoBound bound) {
  int error = 0;
  const GifFile gif(DGifOpen(file, ReadFromFile, &error));
  if (!gif) return {};
  return ReadFirstFrame(gif.get(), FileBytes(file), bound);
}

}  // namespace picture
