// Searching a text window of 16,380 lines and a hex window of 1 MiB for something that
// does not occur, with and without case, beside a plain memmem over the same bytes.
#include <string.h>

#include <benchmark/benchmark.h>

#include "BenchFile.h"
#include "HeadlessApp.h"
#include "search/FileSearch.h"
#include "textview/TextFind.h"
#include "textview/TextWindow.h"

using namespace tv;

namespace {

constexpr int kLines = 16380;
constexpr std::int64_t kHexSize = 1 << 20;

std::string TextFile() {
  std::string text;
  for (int i = 0; i < kLines; ++i) {
    std::string line = "Zeile " + std::to_string(i) + ": ";
    while (line.size() < 80) line += "ein ganz gewoehnlicher Text ";
    line.resize(80);
    text += line + "\n";
  }
  return text;
}

std::string HexFile() {
  std::string bytes(static_cast<std::size_t>(kHexSize), '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>("MZ\x90\x00PE\x4C\x01"[i % 8] + i / 4096);
  return bytes;
}

struct TextDesk {
  testing_support::HeadlessScreen screen;
  std::unique_ptr<TApplication> app = testing_support::MakePlainApplication();
  BenchFile file{TextFile()};
  std::unique_ptr<TTextWindow> window = std::make_unique<TTextWindow>(file.Path());
};

void BM_TextSearch(benchmark::State& state) {
  TextDesk d;
  const search::TSearchRequest request{"Fundstelle", state.range(0) != 0, false, false};
  for (auto _ : state) benchmark::DoNotOptimize(NextTextMatch(*d.window->Scroller, request));
}
BENCHMARK(BM_TextSearch)->ArgName("case_sensitive")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_TextMemmem(benchmark::State& state) {
  const std::string text = TextFile();
  for (auto _ : state) benchmark::DoNotOptimize(memmem(text.data(), text.size(), "Fundstelle", 10));
}
BENCHMARK(BM_TextMemmem)->Unit(benchmark::kMillisecond);

void BM_HexSearch(benchmark::State& state) {
  const BenchFile file(HexFile());
  host::dos::File opened = *host::dos::File::OpenRead(file.Path());
  const search::THexPattern pattern{{"GRENZE"}, state.range(0) == 0};
  for (auto _ : state) benchmark::DoNotOptimize(search::FindInFile(opened, kHexSize, pattern, 0, false));
}
BENCHMARK(BM_HexSearch)->ArgName("case_sensitive")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_HexMemmem(benchmark::State& state) {
  const std::string bytes = HexFile();
  for (auto _ : state) benchmark::DoNotOptimize(memmem(bytes.data(), bytes.size(), "GRENZE", 6));
}
BENCHMARK(BM_HexMemmem)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
