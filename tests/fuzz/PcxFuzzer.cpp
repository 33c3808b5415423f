// The PCX reader end to end: the header, the 256-colour palette and the run-length
// decoder through the pixel writer of every display path. The first byte of an input
// picks the adapter, and so the path; the rest is the file.
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "ScratchFile.h"
#include "host/bios/Machine.h"
#include "picture/PcxReader.h"
#include "picture/PixelWriters.h"
#include "picture/ShowPicture.h"

namespace picture {
namespace {

using fuzz::Check;
using host::video::AdapterKind;

constexpr AdapterKind kAdapters[] = {AdapterKind::Vga, AdapterKind::Ega, AdapterKind::Hercules, AdapterKind::Cga,
                                     AdapterKind::VgaMono};

// The decoder reads BytesPerLine bytes for each of four plane-lines of up to 480 lines,
// whatever the file holds (bytes past its end read as 0), so a header alone can ask for
// 125 million writer calls. Such a header keeps its line length but gets fewer lines,
// so that every input is quick.
constexpr std::uint32_t kMostBytesDecoded = 1u << 20;
constexpr std::uint32_t kMostLines = 480;
constexpr std::size_t kYmaxOffset = 10;

void LimitDecodedBytes(std::vector<std::uint8_t>& file) {
  if (file.size() < kPcxHeaderSize) return;
  PcxHeader header;
  std::copy_n(file.begin(), kPcxHeaderSize, header.bytes.begin());
  const std::uint32_t perLine = 4u * std::max<std::uint32_t>(header.BytesPerLine(), 1);
  const std::uint32_t lines = std::min(PictureHeight(header), kMostLines);
  if (perLine * lines <= kMostBytesDecoded) return;
  const auto ymax = static_cast<std::uint16_t>(header.Ymin() + kMostBytesDecoded / perLine - 1);
  file[kYmaxOffset] = static_cast<std::uint8_t>(ymax);
  file[kYmaxOffset + 1] = static_cast<std::uint8_t>(ymax >> 8);
}

// Keeps what the picture code asked of its surroundings, one letter per call.
class TracingHost final : public PictureHost {
 public:
  void MessageBox(std::string_view, std::uint16_t) override { calls += 'M'; }
  void DoneSysError() override { calls += 'd'; }
  void DoneEvents() override { calls += 'd'; }
  void DoneVideo() override { calls += 'd'; }
  void DoneMemory() override { calls += 'd'; }
  void InitMemory() override { calls += 'i'; }
  void InitVideo() override { calls += 'i'; }
  void InitEvents() override { calls += 'i'; }
  void InitSysError() override { calls += 'i'; }
  void WaitForKey(const host::video::RgbImage& screen) override {
    calls += 'K';
    Check(!screen.rgb.empty(), "a picture is on view during the key wait");
    Check(!PcxFileIsOpen(), "the file is closed before the key wait");
  }

  std::string calls;
};

void CheckPalette(const std::vector<std::uint8_t>& file) {
  std::array<std::uint8_t, kPcx256PaletteSize> palette{};
  const bool read = ReadPcx256Palette(palette);
  Check(read == (file.size() >= kPcx256PaletteSize), "the palette is read exactly when the file holds one");
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const std::uint8_t expected = read ? file[file.size() - kPcx256PaletteSize + i] : static_cast<std::uint8_t>(i / 3);
    Check(palette[i] == expected, "the palette is the file's last 768 bytes, or else the grey ramp");
  }
}

void ShowFile(const std::vector<std::uint8_t>& file) {
  static const fuzz::ScratchFile scratch("PICTURE.PCX");
  scratch.Write(file.data(), file.size());
  TracingHost host;
  const bool opened = OpenPcxFile(scratch.Path(), host);
  Check(opened == (file.size() >= kPcxHeaderSize), "a file opens exactly when it holds a header");
  Check(opened == PcxFileIsOpen(), "an opened file stays open");
  if (!opened) return Check(host.calls == "M", "a file that cannot be read is refused with a message");

  CheckPalette(file);
  const std::uint8_t modeBefore = host::bios::VideoMode();
  ShowPicture(host);
  Check(!PcxFileIsOpen(), "the picture is closed afterwards");
  Check(host.calls == "M" || host.calls == "ddddKiiii", "a picture is refused, or shown with the framework down");
  Check(host::bios::VideoMode() == modeBefore, "the video mode comes back");
  Check(PlaneBits.empty(), "the Hercules line buffer is released");
}

}  // namespace
}  // namespace picture

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ::unsetenv("VELUTIX_SNAPSHOT");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  host::bios::PowerOn(picture::kAdapters[data[0] % std::size(picture::kAdapters)]);
  std::vector<std::uint8_t> file(data + 1, data + size);
  picture::LimitDecodedBytes(file);
  picture::ShowFile(file);
  return 0;
}
