// Loading a text window of 16,380 lines of 80 characters, beside a plain read of the
// same file, and drawing one screen of it after a scroll step.
#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <vector>

#include "BenchFile.h"
#include "HeadlessApp.h"
#include "textview/TextWindow.h"
#include "tv/HeapBudget.h"
#include "tv/ScrollBar.h"

using namespace tv;

namespace {

constexpr int kLines = 16380;
constexpr int kLineLength = 80;

std::string TextFile() {
  std::string text;
  for (int i = 0; i < kLines; ++i) {
    std::string line = "Zeile " + std::to_string(i) + " ";
    line.resize(kLineLength, static_cast<char>('a' + i % 26));
    text += line + "\r\n";
  }
  return text;
}

TTextScroller* ScrollerOf(TWindow* window) {
  TTextScroller* found = nullptr;
  window->forEach([&](TView* v) {
    if (auto* s = dynamic_cast<TTextScroller*>(v)) found = s;
  });
  return found;
}

struct Desk {
  testing_support::HeadlessScreen screen;
  std::unique_ptr<TApplication> app = testing_support::MakePlainApplication();
  BenchFile file{TextFile()};
};

void BM_TextLoad(benchmark::State& state) {
  Desk d;
  double bytesPerLine = 0;
  for (auto _ : state) {
    const std::size_t before = HeapInUse();
    auto window = std::make_unique<TTextWindow>(d.file.Path());
    bytesPerLine = static_cast<double>(HeapInUse() - before) / kLines;
    benchmark::DoNotOptimize(window.get());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kLines * (kLineLength + 2));
  state.counters["heap_B/line"] = bytesPerLine;
  state.counters["peak_rss_KB"] = PeakRssKb();
}
BENCHMARK(BM_TextLoad)->Unit(benchmark::kMillisecond);

// The reference: the same file read with read(2) in 64 KB pieces.
void BM_PlainRead(benchmark::State& state) {
  const BenchFile file(TextFile());
  std::vector<char> buffer(64 * 1024);
  for (auto _ : state) {
    const int fd = open(file.Path().c_str(), O_RDONLY);
    while (read(fd, buffer.data(), buffer.size()) > 0) {
    }
    close(fd);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kLines * (kLineLength + 2));
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

void BM_TextDrawAfterScrollStep(benchmark::State& state) {
  Desk d;
  TTextWindow* window = TProgram::deskTop->insert(std::make_unique<TTextWindow>(d.file.Path()));
  TTextScroller* scroller = ScrollerOf(window);
  int row = 0;
  for (auto _ : state) {
    const std::size_t before = HeapInUse();
    scroller->vScrollBar->setValue(row = (row + 1) % kLines);
    scroller->draw();
    state.counters["heap_B/draw"] = static_cast<double>(HeapInUse() - before);
  }
}
BENCHMARK(BM_TextDrawAfterScrollStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
