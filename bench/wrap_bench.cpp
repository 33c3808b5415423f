// Wrapped long lines over large texts on the headless screen: Ctrl-PgDn with wrapping on,
// right after a 1 GB log opened, and on a text of one line of 100 MB; each until the last
// screen is drawn, with the process's peak resident set.
#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "BenchFile.h"
#include "BenchLog.h"
#include "HeadlessApp.h"
#include "host/dos/Limits.h"
#include "textview/TextWindow.h"
#include "tv/Keys.h"

using namespace tv;
using namespace textview;

namespace {

constexpr std::uint64_t kLongLineBytes = 100'000'000;

// One line of JSON-like records, 100 MB, ending in a line feed, in ASCII or with UTF-8
// umlauts; removed when it goes.
struct LongLineFile {
  explicit LongLineFile(bool umlauts) : umlauts(umlauts) { Write(); }
  ~LongLineFile() { unlink(path.c_str()); }
  void Write() const;
  const bool umlauts;
  const std::string path = umlauts ? "/tmp/velutix-bench-wrap-utf8.txt" : "/tmp/velutix-bench-wrap-ascii.txt";
};

void LongLineFile::Write() const {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return;
  std::string chunk;
  std::uint64_t written = 0;
  for (std::uint64_t n = 0; written < kLongLineBytes; ++n) {
    chunk += "{\"id\":" + std::to_string(n) + (umlauts ? ",\"größe\":\"" : ",\"name\":\"") +
             std::to_string(n * 7919 % 100000) + "\"},";
    if (chunk.size() >= (1 << 20)) {
      if (write(fd, chunk.data(), chunk.size()) != static_cast<ssize_t>(chunk.size())) break;
      written += chunk.size();
      chunk.clear();
    }
  }
  chunk = "ENDE\n";
  if (write(fd, chunk.data(), chunk.size()) < 0) chunk.clear();
  close(fd);
}

void PressCtrlPgDn(TTextWindow& window) {
  TEvent key;
  key.what = evKeyDown;
  key.keyDown.keyCode = kbCtrlPgDn;
  window.handleEvent(key);
}

// A new window each time, opened, wrapped and drawn; timed from the key to the drawn end.
void WrappedEnd(benchmark::State& state, const std::string& path) {
  testing_support::HeadlessScreen screen;
  const std::unique_ptr<TApplication> app = testing_support::MakePlainApplication();
  for (auto _ : state) {
    state.PauseTiming();
    TTextWindow* window = TProgram::deskTop->insert(std::make_unique<TTextWindow>(path));
    window->Scroller->SetWrapping(true);
    app->paint();
    state.ResumeTiming();
    PressCtrlPgDn(*window);
    app->paint();
    state.PauseTiming();
    TProgram::deskTop->destroy(window);
    state.ResumeTiming();
  }
  state.counters["peak_rss_KB"] = PeakRssKb();
}

void BM_WrappedCtrlPgDn1G(benchmark::State& state) {
  static const BenchLog log("/tmp/velutix-bench-wrap-1g.txt");
  WrappedEnd(state, log.Path());
}
BENCHMARK(BM_WrappedCtrlPgDn1G)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

void BM_WrappedEndOfA100MBLine(benchmark::State& state) {
  const host::dos::ScopedLimits none(host::dos::Limits::none);
  static const LongLineFile ascii(false), umlauts(true);
  WrappedEnd(state, state.range(0) ? umlauts.path : ascii.path);
}
BENCHMARK(BM_WrappedEndOfA100MBLine)->ArgName("utf8")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
