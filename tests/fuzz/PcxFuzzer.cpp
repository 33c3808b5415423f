// The PCX reader on any file: the header, the 256-colour palette, and the run-length
// decoder through the pixel writer of each display path that fits the picture's kind.
// The first byte of an input picks the path; the rest is the file. On the VGA and EGA
// paths the adapter's memory must then hold what a plain decoding of the file gives.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "FuzzCheck.h"
#include "PictureTestSupport.h"
#include "ScratchFile.h"
#include "host/bios/Machine.h"
#include "picture/Adapters.h"
#include "picture/DrawLoops.h"
#include "picture/PcxReader.h"
#include "picture/PictureState.h"
#include "picture/PixelWriters.h"
#include "picture/SetUps.h"

namespace picture {
namespace {

using fuzz::Check;
using testing::SilentHost;
using host::video::AdapterKind;
using Bytes = std::vector<std::uint8_t>;

enum class Memory { Linear, Planar, Hercules };

struct DisplayPath {
  AdapterKind adapter;
  PixelWriterProc writer;
  void (*setUp)();
  void (*draw)();
  Memory memory;
  unsigned planes;  // plane-lines per line
};

constexpr DisplayPath kPaths256[] = {
    {AdapterKind::Vga, PutLinearByte, SetUpVga256, DrawSinglePlane, Memory::Linear, 1},
    {AdapterKind::Hercules, PlotDithered, SetUpHercules256, DrawSinglePlane, Memory::Hercules, 1},
};
constexpr DisplayPath kPaths16[] = {
    {AdapterKind::Vga, PutPlanarByte, SetUpVga16, DrawPlanar, Memory::Planar, 4},
    {AdapterKind::Ega, PutPlanarByte, SetUpEga16, DrawPlanar, Memory::Planar, 4},
    {AdapterKind::Hercules, CollectPlaneBits, SetUpHercules16, DrawHercules16, Memory::Hercules, 4},
};

constexpr unsigned kLinearWidth = 320, kPlanarWidth = 80;

// The decoder reads BytesPerLine bytes for each plane-line of up to 480 lines, whatever
// the file holds (bytes past its end read as 0), so a header alone can ask for 125
// million writer calls. Such a header keeps its line length but gets fewer lines, so
// that every input is quick.
constexpr std::uint32_t kMostBytesDecoded = 1u << 18;
constexpr std::uint32_t kMostLines = 480;
constexpr std::size_t kYmaxOffset = 10;

PcxHeader HeaderOf(const Bytes& file) {
  PcxHeader header;
  std::copy_n(file.begin(), kPcxHeaderSize, header.bytes.begin());
  return header;
}

void LimitDecodedBytes(Bytes& file) {
  if (file.size() < kPcxHeaderSize) return;
  const PcxHeader header = HeaderOf(file);
  const std::uint32_t perLine = 4u * std::max<std::uint32_t>(header.BytesPerLine(), 1);
  const std::uint32_t lines = std::min(PictureHeight(header), kMostLines);
  if (perLine * lines <= kMostBytesDecoded) return;
  const std::uint32_t allowed = std::max<std::uint32_t>(kMostBytesDecoded / perLine, 1);
  const auto ymax = static_cast<std::uint16_t>(header.Ymin() + allowed - 1);
  file[kYmaxOffset] = static_cast<std::uint8_t>(ymax);
  file[kYmaxOffset + 1] = static_cast<std::uint8_t>(ymax >> 8);
}

// The plane-lines as the format reads: a byte of C0h or more repeats the next byte as
// often as its low six bits say, any other byte stands for itself; a run does not stop
// at the end of a plane-line; past the end of the file every byte is 0.
std::vector<Bytes> DecodePlaneLines(const Bytes& file, std::size_t count, std::uint32_t bytesPerLine) {
  std::size_t at = kPcxHeaderSize;
  const auto next = [&]() -> std::uint8_t { return at < file.size() ? file[at++] : 0; };
  std::vector<Bytes> lines(count);
  for (Bytes& line : lines) {
    while (line.size() < bytesPerLine) {
      const std::uint8_t code = next();
      const std::size_t repeat = code >= 0xC0 ? code & 0x3Fu : 1;
      const std::uint8_t value = code >= 0xC0 ? next() : code;
      line.insert(line.end(), repeat, value);
    }
  }
  return lines;
}

// Each plane-line's first `width` bytes, at line * width in the memory that `byteAt`
// reads (all else 0).
template <typename ByteAt>
void CheckMemory(const std::vector<Bytes>& planeLines, unsigned planes, unsigned width, ByteAt byteAt) {
  const std::size_t lines = planeLines.size() / planes;
  for (unsigned plane = 0; plane < planes; ++plane) {
    for (std::size_t line = 0; line < State().RowLimit; ++line) {
      for (std::size_t column = 0; column < width; ++column) {
        const Bytes* decoded = line < lines ? &planeLines[line * planes + plane] : nullptr;
        const std::uint8_t expected = decoded && column < decoded->size() ? (*decoded)[column] : 0;
        Check(byteAt(plane, line * width + column) == expected, "the screen holds the decoded picture");
      }
    }
  }
}

void CheckScreen(const DisplayPath& path, const Bytes& file) {
  const PcxHeader header = HeaderOf(file);
  const std::size_t lines = std::min<std::uint32_t>(PictureHeight(header), State().RowLimit);
  const std::vector<Bytes> planeLines = DecodePlaneLines(file, lines * path.planes, header.BytesPerLine());
  const host::video::EmulatedAdapter& adapter = host::bios::VideoAdapter();
  if (path.memory == Memory::Linear) {
    CheckMemory(planeLines, 1, kLinearWidth, [&](unsigned, std::size_t at) { return adapter.LinearByte(at); });
  } else if (path.memory == Memory::Planar) {
    CheckMemory(planeLines, 4, kPlanarWidth,
                [&](unsigned plane, std::size_t at) { return adapter.PlaneByte(plane, at); });
  }
}

void CheckPalette(const Bytes& file) {
  std::array<std::uint8_t, kPcx256PaletteSize> palette{};
  const bool read = ReadPcx256Palette(palette);
  Check(read == (file.size() >= kPcx256PaletteSize), "the palette is read exactly when the file holds one");
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const std::uint8_t expected = read ? file[file.size() - kPcx256PaletteSize + i] : static_cast<std::uint8_t>(i / 3);
    Check(palette[i] == expected, "the palette is the file's last 768 bytes, or else the grey ramp");
  }
}

const DisplayPath* PathFor(PcxPictureKind kind, std::uint8_t choice) {
  if (kind == PcxPictureKind::Colors256) return &kPaths256[choice % std::size(kPaths256)];
  if (kind == PcxPictureKind::Colors16) return &kPaths16[choice % std::size(kPaths16)];
  return nullptr;
}

void Draw(const DisplayPath& path) {
  ResetPcxReader();
  State().PixelWriter = path.writer;
  path.setUp();
  path.draw();
  Check(State().PlaneBits.empty(), "the Hercules line buffer is released");
}

void ShowFile(std::uint8_t choice, const Bytes& file) {
  static const fuzz::ScratchFile scratch("PICTURE.PCX");
  scratch.Write(file.data(), file.size());
  SilentHost host;
  const bool opened = OpenPcxFile(scratch.Path(), host);
  Check(opened == (file.size() >= kPcxHeaderSize), "a file opens exactly when it holds a header");
  Check(opened == PcxFileIsOpen() && host.messages == !opened, "a file that cannot be read is refused with a message");
  if (!opened) return;
  CheckPalette(file);
  if (const DisplayPath* path = PathFor(PcxKind(CurrentPcxHeader()), choice)) {
    host::bios::PowerOn(path->adapter);
    Draw(*path);
    CheckScreen(*path, file);
  }
  ClosePcxFile();
}

}  // namespace
}  // namespace picture

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::vector<std::uint8_t> file(data + 1, data + size);
  picture::LimitDecodedBytes(file);
  picture::ShowFile(data[0], file);
  return 0;
}
