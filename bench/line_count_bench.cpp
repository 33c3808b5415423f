// Counting the lines of a generated log of 1 GB up to line 9,000,000, as Ctrl-G does right
// after opening, beside `wc -l` on the same file: wall and CPU time.
#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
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

// The CPU time (user and system) the process has taken so far, its threads' and those
// of its waited-for children apart.
double CpuSeconds(int who) {
  rusage usage{};
  getrusage(who, &usage);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct TCost {
  double wall = 0, cpu = 0;
};

TCost CountOurs(bool rested) {
  auto file = host::dos::File::OpenRead(kLogPath);
  if (!file) return {};
  TTextLines lines(std::make_unique<TFileTextSource>(std::move(*file)), {});
  lines.Open();
  // As in the program, a few slices are counted first and the count then rests for a
  // moment (while Ctrl-G's dialog is open).
  if (rested) {
    for (int slice = 0; slice < 8; ++slice) lines.CountSlice();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  const double cpu = CpuSeconds(RUSAGE_SELF);
  const auto start = std::chrono::steady_clock::now();
  lines.CountTo(kGoal, [](std::uint64_t, std::uint64_t) { return true; });
  benchmark::DoNotOptimize(lines.StartOf(kGoal - 1));
  return {Since(start), CpuSeconds(RUSAGE_SELF) - cpu};
}

TCost CountWc() {
  const double cpu = CpuSeconds(RUSAGE_CHILDREN);
  const auto start = std::chrono::steady_clock::now();
  if (std::system((std::string("wc -l ") + kLogPath + " > /dev/null").c_str()) != 0) return {};
  return {Since(start), CpuSeconds(RUSAGE_CHILDREN) - cpu};
}

// Counting to line 9,000,000 and `wc -l`, in turns: the wall and CPU time of each, and
// ours against the peer's. Arg 1: counted after a rest, as behind Ctrl-G's dialog.
void BM_CountTo9MBesideWc(benchmark::State& state) {
  TCost ours, wc;
  for (auto _ : state) {
    const TCost one = CountOurs(state.range(0) != 0);
    const TCost peer = CountWc();
    if (one.wall == 0 || peer.wall == 0) {
      state.SkipWithError("no log or no wc");
      return;
    }
    state.SetIterationTime(one.wall);
    ours = {ours.wall + one.wall, ours.cpu + one.cpu};
    wc = {wc.wall + peer.wall, wc.cpu + peer.cpu};
  }
  const auto runs = static_cast<double>(state.iterations());
  state.counters["cpu_s"] = ours.cpu / runs;
  state.counters["wc_s"] = wc.wall / runs;
  state.counters["wc_cpu_s"] = wc.cpu / runs;
  state.counters["wall_x_wc"] = ours.wall / wc.wall;
  state.counters["cpu_x_wc"] = ours.cpu / wc.cpu;
}
BENCHMARK(BM_CountTo9MBesideWc)->ArgName("rested")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(7)->UseManualTime();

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

}  // namespace

int main(int argc, char** argv) { return RunBenchmarksOverLog(argc, argv, kLogPath); }
