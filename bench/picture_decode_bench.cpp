// Decoding PCX pictures into the emulated adapter, beside the whole-process time of
// netpbm's pcxtoppm on the same files.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PictureTestSupport.h"
#include "host/bios/Machine.h"
#include "host/video/Snapshot.h"
#include "picture/DrawLoops.h"
#include "picture/PcxReader.h"
#include "picture/PictureState.h"
#include "picture/PixelWriters.h"
#include "picture/SetUps.h"

namespace {

namespace fs = std::filesystem;

using picture::testing::RunFilter;
using picture::testing::SilentHost;

// A photograph-like picture: smooth colour fields with some texture, reduced by
// pnmquant to the colour count and encoded by ppmtopcx.
std::string MakePicture(int width, int height, int colours) {
  const fs::path dir = fs::temp_directory_path() / "velutix-bench";
  fs::create_directories(dir);
  // The name holds width and colour count but not height: 640 and 16 give p640x16. Two pictures
  // that differ in height alone would overwrite each other.
  const std::string base = (dir / ("p" + std::to_string(width) + "x" + std::to_string(colours))).string();
  host::video::RgbImage image{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Both run from 0 to just under 1. The sine and cosine terms give 7 to 247, so the cast to a
      // byte does not wrap; the x * y term shifts the blue phase by up to 0.3 for texture.
      const double fx = x / double(width), fy = y / double(height);
      image.rgb.push_back(static_cast<std::uint8_t>(127 + 120 * std::sin(fx * 9 + fy * 3)));
      image.rgb.push_back(static_cast<std::uint8_t>(255 * fy));
      image.rgb.push_back(static_cast<std::uint8_t>(127 + 120 * std::cos(fx * 4 - fy * 7 + ((x * y) % 7) * 0.05)));
    }
  }
  host::video::WritePpm(base + ".ppm", image);
  if (!RunFilter({"pnmquant", std::to_string(colours)}, base + ".ppm", base + ".q.ppm")) std::abort();
  // Four one-bit planes can number 2^4 = 16 colours, the layout that goes with DrawPlanar below;
  // more colours need a byte per pixel.
  const std::vector<std::string> encode =
      colours <= 16 ? std::vector<std::string>{"ppmtopcx", "-planes=4"} : std::vector<std::string>{"ppmtopcx", "-8bit"};
  if (!RunFilter(encode, base + ".q.ppm", base + ".pcx")) std::abort();
  return base + ".pcx";
}

const std::string& Picture16() {
  // Encoded on the first call and kept, so the decoder and pcxtoppm benchmarks share one file and
  // repeated runs do not encode again.
  static const std::string path = MakePicture(640, 480, 16);
  return path;
}

const std::string& Picture256() {
  static const std::string path = MakePicture(320, 200, 256);
  return path;
}

// Times one full pass per iteration, from opening the file to closing it. setUp, draw and writer
// must fit the picture's pixel layout and one another; the reader is reset and the writer chosen
// before setUp and draw run.
void Decode(benchmark::State& state, const std::string& path, void (*setUp)(), void (*draw)(),
            picture::PixelWriterProc writer, std::int64_t pixels) {
  SilentHost host;
  host::bios::PowerOn(host::video::AdapterKind::Vga);
  for (auto _ : state) {
    if (!picture::OpenPcxFile(path, host)) std::abort();
    picture::ResetPcxReader();
    picture::State().PixelWriter = writer;
    setUp();
    draw();
    picture::ClosePcxFile();
  }
  // Throughput counts the packed bytes of the file, whereas pixels/s counts decoded pixels: 640 *
  // 480 = 307,200 per iteration for the larger picture.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(path)));
  state.counters["pixels/s"] = benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Decode640x480x16(benchmark::State& state) {
  Decode(state, Picture16(), picture::SetUpVga16, picture::DrawPlanar, picture::PutPlanarByte, 640 * 480);
}
BENCHMARK(BM_Decode640x480x16)->Unit(benchmark::kMillisecond);

void BM_Decode320x200x256(benchmark::State& state) {
  Decode(state, Picture256(), picture::SetUpVga256, picture::DrawSinglePlane, picture::PutLinearByte, 320 * 200);
}
BENCHMARK(BM_Decode320x200x256)->Unit(benchmark::kMillisecond);

void Pcxtoppm(benchmark::State& state, const std::string& path) {
  for (auto _ : state) {
    if (!RunFilter({"pcxtoppm"}, path, "/dev/null")) std::abort();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(path)));
}

void BM_Pcxtoppm640x480x16(benchmark::State& state) { Pcxtoppm(state, Picture16()); }
// Wall-clock time is reported because the decoding runs in a child process, whose CPU time is not
// counted as this one's.
BENCHMARK(BM_Pcxtoppm640x480x16)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Pcxtoppm320x200x256(benchmark::State& state) { Pcxtoppm(state, Picture256()); }
BENCHMARK(BM_Pcxtoppm320x200x256)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
