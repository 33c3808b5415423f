/*
 * Converts the adapter's memory into an RGB image without changing the adapter. RenderScreen
 * chooses a renderer from the card and mode, and each renderer looks up memory pixel by pixel.
 * Planar pixels pass through the palette registers, linear ones go straight to the DAC, and
 * Hercules pixels are either lit or black.
 */
#include "host/video/ScreenImage.h"

namespace host::video {

namespace {

constexpr std::uint8_t kHerculesLit = 0xFF;

RgbImage BlankImage(int width, int height) {
  // The vector starts zeroed, so pixels that are not drawn stay black.
  return {width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3)};
}

void PutPixel(RgbImage& image, int x, int y, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  std::uint8_t* out = &image.rgb[(static_cast<std::size_t>(y) * image.width + x) * 3];
  out[0] = red;
  out[1] = green;
  out[2] = blue;
}

void PutPixel(RgbImage& image, int x, int y, DacColor color) {
  PutPixel(image, x, y, DacToScreen(color.red), DacToScreen(color.green), DacToScreen(color.blue));
}

// The colour of an attribute-controller palette register: through the DAC on a VGA, as
// rgbRGB on an EGA.
DacColor PaletteColor(const EmulatedAdapter& adapter, std::uint8_t colorIndex) {
  const std::uint8_t value = adapter.PaletteRegister(colorIndex);
  return adapter.HasVgaFunctions() ? adapter.Dac(value) : EgaRgbToDac(value);
}

RgbImage RenderPlanar(const EmulatedAdapter& adapter, int height) {
  constexpr int kWidth = 640;
  RgbImage image = BlankImage(kWidth, height);
  std::array<DacColor, 16> colors;
  // The 16 colours are resolved once here rather than for each pixel.
  for (unsigned i = 0; i < colors.size(); ++i) colors[i] = PaletteColor(adapter, static_cast<std::uint8_t>(i));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // Eight pixels share a byte offset, leftmost in the highest bit. For x = 10, y = 2 the
      // offset is 2 * 80 + 1 = 161 and the bit is 5; if planes 0 and 2 have it set, the colour
      // index is 1 + 4 = 5.
      const std::size_t offset = static_cast<std::size_t>(y) * (kWidth / 8) + x / 8;
      const int bit = 7 - x % 8;
      unsigned index = 0;
      for (unsigned p = 0; p < 4; ++p) index |= ((adapter.PlaneByte(p, offset) >> bit) & 1u) << p;
      PutPixel(image, x, y, colors[index]);
    }
  }
  return image;
}

RgbImage RenderLinear(const EmulatedAdapter& adapter) {
  RgbImage image = BlankImage(320, 200);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      PutPixel(image, x, y, adapter.Dac(adapter.LinearByte(static_cast<std::size_t>(y) * 320 + x)));
    }
  }
  return image;
}

bool HerculesGraphicsOnView(const EmulatedAdapter& adapter) {
  return adapter.Kind() == AdapterKind::Hercules && (adapter.HerculesModeControl() & kHerculesGraphics) &&
         (adapter.HerculesConfig() & kHerculesAllowGraphics);
}

// The geometry follows the CRTC: two bytes (16 pixels) per displayed character, and the
// scan lines of a character row in banks of 2000h bytes.
std::optional<RgbImage> RenderHercules(const EmulatedAdapter& adapter) {
  // Registers 1, 9 and 6 holding 45, 3 and 87 give 90 bytes per row, 4 banks and 87 * 4 = 348
  // lines, an image of 720 x 348.
  const int bytesPerRow = adapter.HerculesCrtc(1) * 2;
  const int banks = (adapter.HerculesCrtc(9) & 0x1F) + 1;
  const int height = adapter.HerculesCrtc(6) * banks;
  if (bytesPerRow == 0 || height == 0) return std::nullopt;
  RgbImage image = BlankImage(bytesPerRow * 8, height);
  // Video switched off still yields a full-size black image, unlike unusable geometry, which
  // yields none.
  if (!(adapter.HerculesModeControl() & kHerculesVideoOn)) return image;
  const std::size_t page = adapter.HerculesDisplayedPage() * kHerculesPageSize;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::size_t offset =
          (static_cast<std::size_t>(y % banks) * 0x2000 + static_cast<std::size_t>(y / banks) * bytesPerRow + x / 8) %
          kHerculesPageSize;
      if ((adapter.HerculesByte(page + offset) >> (7 - x % 8)) & 1) {
        PutPixel(image, x, y, kHerculesLit, kHerculesLit, kHerculesLit);
      }
    }
  }
  return image;
}

}  // namespace

std::uint8_t DacToScreen(std::uint8_t component) {
  // Adding 31 before dividing by 63 rounds to nearest: 32 becomes 8191 / 63 = 130, and 63 becomes
  // exactly 255.
  return static_cast<std::uint8_t>(((component & 0x3F) * 255 + 31) / 63);
}

std::optional<RgbImage> RenderScreen(const EmulatedAdapter& adapter) {
  // Hercules is tested first because that card has no EGA functions and would be turned away by
  // the next check.
  if (HerculesGraphicsOnView(adapter)) return RenderHercules(adapter);
  if (!adapter.HasEgaFunctions()) return std::nullopt;
  switch (adapter.Mode()) {
    case 0x10:
      return RenderPlanar(adapter, 350);
    case 0x12:
      return RenderPlanar(adapter, 480);
    case 0x13:
      return RenderLinear(adapter);
    default:
      return std::nullopt;
  }
}

std::vector<std::uint8_t> ToRgba(const RgbImage& image) {
  std::vector<std::uint8_t> rgba;
  rgba.reserve(image.rgb.size() / 3 * 4);
  for (std::size_t i = 0; i + 2 < image.rgb.size(); i += 3) {
    rgba.insert(rgba.end(), {image.rgb[i], image.rgb[i + 1], image.rgb[i + 2], 0xFF});
  }
  return rgba;
}

}  // namespace host::video
