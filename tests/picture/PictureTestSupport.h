// Helpers for the picture tests: a scratch directory, PCX files built byte by byte,
// netpbm's encoder and decoder, PPM images and a recording host.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "host/video/ScreenImage.h"
#include "picture/PictureHost.h"

namespace picture::testing {

using Bytes = std::vector<std::uint8_t>;

class TempDir {
 public:
  TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();
  std::string Path(const std::string& name) const { return (root_ / name).string(); }

 private:
  std::filesystem::path root_;
};

void WriteFile(const std::string& path, const Bytes& bytes);

struct HeaderFields {
  std::uint8_t bitsPerPixel = 8;
  std::uint8_t planes = 1;
  std::uint16_t bytesPerLine = 0;
  std::uint16_t ymin = 0;
  std::uint16_t ymax = 0;
  std::vector<std::uint8_t> colormap = {};  // up to 48 bytes
};

// A 128-byte PCX header with the given fields (the rest as an encoder writes them).
Bytes PcxHeaderBytes(const HeaderFields& fields);
Bytes Concat(std::initializer_list<Bytes> parts);

// Runs a netpbm filter with stdin and stdout redirected; false when it fails.
bool RunFilter(const std::vector<std::string>& argv, const std::string& input, const std::string& output);

host::video::RgbImage ReadPpm(const std::string& path);

// A picture of width x height whose pixel (x, y) is colors[pattern(x, y) % size].
using Rgb = std::array<std::uint8_t, 3>;
host::video::RgbImage MakeImage(int width, int height, const std::vector<Rgb>& colors, int (*pattern)(int x, int y));

// Encodes the image with ppmtopcx (extra options as given) into `pcxPath`, and decodes
// that file again with pcxtoppm: the independent reading of the picture.
host::video::RgbImage EncodeWithNetpbm(const TempDir& dir, const host::video::RgbImage& image,
                                       const std::vector<std::string>& options, const std::string& pcxPath);

// Encodes the image with ImageMagick's own binary (a "convert" earlier on the PATH need
// not be ImageMagick), options before the output; the second form decodes the file again
// with pcxtoppm.
void EncodeWithImageMagick(const TempDir& dir, const host::video::RgbImage& image,
                           const std::vector<std::string>& options, const std::string& pcxPath);
host::video::RgbImage EncodeWithImageMagickAndDecode(const TempDir& dir, const host::video::RgbImage& image,
                                                     const std::vector<std::string>& options,
                                                     const std::string& pcxPath);

// A host that shows nothing, answers every wait at once and counts its messages.
class SilentHost final : public PictureHost {
 public:
  void MessageBox(std::string_view, std::uint16_t) override { ++messages; }
  void OutOfMemory() override { ++messages; }
  void DoneSysError() override {}
  void DoneEvents() override {}
  void DoneVideo() override {}
  void DoneMemory() override {}
  void InitMemory() override {}
  void InitVideo() override {}
  void InitEvents() override {}
  void InitSysError() override {}
  void WaitForKey(const host::video::RgbImage&, host::video::PictureShape) override {}

  int messages = 0;
};

class RecordingHost final : public PictureHost {
 public:
  void MessageBox(std::string_view text, std::uint16_t options) override;
  void OutOfMemory() override { calls.push_back("OutOfMemory"); }
  void DoneSysError() override { calls.push_back("DoneSysError"); }
  void DoneEvents() override { calls.push_back("DoneEvents"); }
  void DoneVideo() override { calls.push_back("DoneVideo"); }
  void DoneMemory() override { calls.push_back("DoneMemory"); }
  void InitMemory() override { calls.push_back("InitMemory"); }
  void InitVideo() override { calls.push_back("InitVideo"); }
  void InitEvents() override { calls.push_back("InitEvents"); }
  void InitSysError() override { calls.push_back("InitSysError"); }
  void WaitForKey(const host::video::RgbImage& screen, host::video::PictureShape shape) override;

  std::vector<std::string> calls;
  std::vector<std::string> messages;
  host::video::RgbImage screen;  // as the key wait saw it
  host::video::PictureShape shape = host::video::PictureShape::Monitor;
  bool fileOpenAtKeyWait = false;
};

}  // namespace picture::testing
