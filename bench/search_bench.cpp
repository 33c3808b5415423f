// Searching a text window of 16,380 lines and a hex window of 1 MiB for something that
// does not occur, with and without case, beside a plain memmem over the same bytes; and
// FindInBlocks over a generated log of 1 GB beside memmem over the same reads and
// `grep -ci` on the same file.
#include <fcntl.h>
#include <string.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "BenchFile.h"
#include "BenchLog.h"
#include "HeadlessApp.h"
#include "host/dos/File.h"
#include "search/BlockSearch.h"
#include "textview/TextFind.h"
#include "textview/TextWindow.h"

using namespace tv;
using namespace textview;

namespace {

constexpr int kLines = 16380;
constexpr std::int64_t kHexSize = 1 << 20;

// Each line is cut to exactly 80 characters plus a newline, so the file has 16,380 * 81 =
// 1,326,780 bytes, and no filler word contains the search term.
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
  // Eight bytes repeat, and each further 4 KiB block raises them by one: the first byte is M in
  // block 0 and N in block 1. Over the 256 blocks no two are alike.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>("MZ\x90\x00PE\x4C\x01"[i % 8] + i / 4096);
  return bytes;
}

// Members are built top down and destroyed in reverse: the window comes after the screen, the
// application and the file, and is gone before its file is unlinked.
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
  // Here the flag means ignoring case, the reverse of the benchmark's argument, so argument 0 sets
  // it; TSearchRequest above takes the argument in its own sense.
  const search::TBytePattern pattern{{"GRENZE"}, state.range(0) == 0};
  const search::BlockReader read = [&opened](std::uint64_t offset, std::span<char> into) {
    // A negative result from ReadAt becomes 0; cast straight to size_t it would turn into a huge
    // length.
    return static_cast<std::size_t>(std::max<std::int64_t>(0, opened.ReadAt(static_cast<std::int64_t>(offset), into.data(), into.size())));
  };
  for (auto _ : state) benchmark::DoNotOptimize(search::FindInBlocks(read, 0, kHexSize, pattern, false, {}, {}));
}
BENCHMARK(BM_HexSearch)->ArgName("case_sensitive")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_HexMemmem(benchmark::State& state) {
  const std::string bytes = HexFile();
  for (auto _ : state) benchmark::DoNotOptimize(memmem(bytes.data(), bytes.size(), "GRENZE", 6));
}
BENCHMARK(BM_HexMemmem)->Unit(benchmark::kMillisecond);

const char* const kLogPath = "/tmp/velutix-bench-search-1g.log";
constexpr std::uint64_t kLogBytes = BenchLog::kBytes;

// Reads at an explicit offset, so the descriptor's position plays no part and a backward search
// can jump freely. An error counts as nothing read, and a short read reports its true length.
std::size_t ReadLog(int fd, std::uint64_t offset, std::span<char> into) {
  const ssize_t got = pread(fd, into.data(), into.size(), static_cast<off_t>(offset));
  return got > 0 ? static_cast<std::size_t>(got) : 0;
}

void BM_FindInBlocks1G(benchmark::State& state) {
  const int fd = open(kLogPath, O_RDONLY);
  const search::TBytePattern pattern{{"Fundstelle"}, state.range(0) == 0};
  const search::BlockReader read = [fd](std::uint64_t offset, std::span<char> into) { return ReadLog(fd, offset, into); };
  for (auto _ : state)
    benchmark::DoNotOptimize(search::FindInBlocks(read, 0, kLogBytes, pattern, state.range(1) != 0, {}, {}));
  close(fd);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kLogBytes));
}
BENCHMARK(BM_FindInBlocks1G)->ArgNames({"case_sensitive", "backwards"})->Args({0, 0})->Args({1, 0})->Args({0, 1})
    ->Args({1, 1})->Unit(benchmark::kMillisecond)->Iterations(3);

// The peer of the case-sensitive search: memmem over the same 1 MiB reads.
void BM_Memmem1G(benchmark::State& state) {
  const int fd = open(kLogPath, O_RDONLY);
  // Room for one block plus 9 bytes, the term's 10 less one. Reads advance by a block but overlap
  // by 9, so a term starting on a block's last byte would still be found whole.
  std::vector<char> block(search::kSearchBlockBytes + 9);
  for (auto _ : state) {
    for (std::uint64_t at = 0; at < kLogBytes; at += search::kSearchBlockBytes) {
      const std::size_t got = ReadLog(fd, at, block);
      // Near the end of the log fewer bytes arrive, and only those are searched; the rest of the
      // buffer still holds the previous block.
      benchmark::DoNotOptimize(memmem(block.data(), got, "Fundstelle", 10));
    }
  }
  close(fd);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kLogBytes));
}
BENCHMARK(BM_Memmem1G)->Unit(benchmark::kMillisecond)->Iterations(3);

// The peer of the search without case.
void BM_GrepCi1G(benchmark::State& state) {
  // No line matches, so grep has to read to the end, as the searches above do; each iteration also
  // starts a shell.
  const std::string command = std::string("grep -ci Fundstelle ") + kLogPath + " > /dev/null";
  for (auto _ : state) benchmark::DoNotOptimize(std::system(command.c_str()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kLogBytes));
}
BENCHMARK(BM_GrepCi1G)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarksOverLog(argc, argv, kLogPath); }
