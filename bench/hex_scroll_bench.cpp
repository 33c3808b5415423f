// Scrolling a hex window over a whole file, top to bottom, one scroll step or one page
// at a time: draws per second, block reads per MiB and the peak memory of the process.
#include <benchmark/benchmark.h>

#include "BenchFile.h"
#include "HeadlessApp.h"
#include "hexview/HexScroller.h"
#include "hexview/HexWindow.h"
#include "tv/ScrollBar.h"

using namespace tv;
using namespace hexview;

namespace {

constexpr double kMiB = 1024.0 * 1024.0;

std::string Pattern(std::size_t length) {
  std::string bytes(length, '\0');
  for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>((i * 131 + i / 4096) & 0xFF);
  return bytes;
}

THexScroller* ScrollerOf(TWindow* window) {
  THexScroller* found = nullptr;
  window->forEach([&](TView* v) {
    if (auto* s = dynamic_cast<THexScroller*>(v)) found = s;
  });
  return found;
}

// range(0): file length; range(1): 0 for scroll steps, 1 for pages.
void BM_HexScroll(benchmark::State& state) {
  const auto length = static_cast<std::size_t>(state.range(0));
  const bool byPage = state.range(1) != 0;
  testing_support::HeadlessScreen screen;
  auto app = testing_support::MakePlainApplication();
  const BenchFile file(Pattern(length));
  THexWindow* window = TProgram::deskTop->insert(THexWindow::Create(TRect(0, 0, 80, 23), file.Path(), 1));
  THexScroller* scroller = ScrollerOf(window);
  TScrollBar* bar = scroller->vScrollBar;
  const int step = byPage ? bar->pgStep : bar->arStep;
  std::uint64_t draws = 0;
  const std::uint64_t readsBefore = scroller->BlockReads;
  for (auto _ : state) {
    bar->setValue(0);
    for (int value = 0;; value += step) {
      bar->setValue(value);
      scroller->draw();
      ++draws;
      if (value >= bar->maxVal) break;
    }
  }
  const double passes = static_cast<double>(state.iterations());
  state.counters["draws/s"] = benchmark::Counter(static_cast<double>(draws), benchmark::Counter::kIsRate);
  state.counters["draws/pass"] = static_cast<double>(draws) / passes;
  state.counters["reads/MiB"] =
      static_cast<double>(scroller->BlockReads - readsBefore) / passes / (static_cast<double>(length) / kMiB);
  state.counters["buffer_B"] = scroller->BufSize;
  state.counters["scale"] = scroller->Scale;
  state.counters["peak_rss_KB"] = PeakRssKb();
}

BENCHMARK(BM_HexScroll)
    ->ArgNames({"bytes", "page"})
    ->Args({1 << 20, 0})
    ->Args({1 << 20, 1})
    ->Args({1 << 19, 0})
    ->Args({1 << 19, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
