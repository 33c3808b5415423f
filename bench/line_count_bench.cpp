// Counting the lines of a generated log of 1 GB up to line 9,000,000, as Ctrl-G does right
// after opening, beside `wc -l` on the same file.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "BenchLog.h"
#include "host/dos/File.h"
#include "textview/FileTextSource.h"
#include "textview/LineScanner.h"
#include "textview/ReadAhead.h"
#include "textview/TextLines.h"

using namespace textview;

namespace {

const char* const kLogPath = "/tmp/velutix-bench-count-1g.log";
constexpr std::uint64_t kGoal = 9'000'000;

// Arg 1: as in the program, a few slices are counted first and the count then rests
// for a moment (while Ctrl-G's dialog is open).
void BM_CountTo9M(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto file = host::dos::File::OpenRead(kLogPath);
    if (!file) {
      state.SkipWithError("no log");
      return;
    }
    TTextLines lines(std::make_unique<TFileTextSource>(std::move(*file)), {});
    lines.Open();
    if (state.range(0) != 0) {
      for (int slice = 0; slice < 8; ++slice) lines.CountSlice();
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    state.ResumeTiming();
    lines.CountTo(kGoal, [](std::uint64_t, std::uint64_t) { return true; });
    benchmark::DoNotOptimize(lines.StartOf(kGoal - 1));
  }
}
BENCHMARK(BM_CountTo9M)->ArgName("rested")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The scan that counts most lines, in each form, over a block of log lines in the cache.
void BM_ScanQuietPieces(benchmark::State& state) {
  namespace detail = line_scanner_detail;
  using Scan = TQuietRun (*)(const char*, std::size_t, std::uint64_t, std::uint64_t, std::uint64_t, const TQuietLimits&);
  const Scan kForms[] = {detail::ScanQuietSse2, detail::ScanQuietAvx2};
  if (state.range(0) == 1 && !detail::HasAvx2()) {
    state.SkipWithError("no AVX2 here");
    return;
  }
  std::string block;
  for (std::uint64_t line = 0; block.size() < TReadAhead::kBlock; ++line)
    block += "2026-12-25 19:10:" + std::to_string(10 + line % 47) + " INFO  [worker-" + std::to_string(line % 32) +
             "] request " + std::to_string(line) + " served in " + std::to_string(line % 997) + " ms\n";
  block.resize(TReadAhead::kBlock);
  const TQuietLimits limits{200, ~std::uint64_t{0}, ~std::uint64_t{0}};
  for (auto _ : state) benchmark::DoNotOptimize(kForms[state.range(0)](block.data(), block.size(), 0, 0, 0, limits));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * block.size()));
}
BENCHMARK(BM_ScanQuietPieces)->ArgName("form")->Arg(0)->Arg(1);

void BM_WcL(benchmark::State& state) {
  const std::string command = std::string("wc -l ") + kLogPath + " > /dev/null";
  for (auto _ : state) benchmark::DoNotOptimize(std::system(command.c_str()));
}
BENCHMARK(BM_WcL)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return RunBenchmarksOverLog(argc, argv, kLogPath); }
