// Loading a text window of 16,380 lines of 80 characters (ASCII, CP437 and UTF-8 text)
// and of 16,380 short lines, beside a plain read of the same file, and drawing one
// screen of it after a scroll step.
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
using namespace textview;

namespace {

constexpr int kLines = 16380;
constexpr int kLineLength = 80;

enum class Text { Ascii, Cp437, Utf8 };

// The same German prose in each encoding, cut to 80 characters a line: umlauts written
// out in ASCII ("ue"), as CP437 bytes, as UTF-8.
std::string Prose(Text kind) {
  struct Letter {
    const char* ascii;
    const char* cp437;
    const char* utf8;
  };
  static constexpr Letter kUe{"Ue", "\x9A", "\xC3\x9C"}, kue{"ue", "\x81", "\xC3\xBC"}, kae{"ae", "\x84", "\xC3\xA4"},
      kss{"ss", "\xE1", "\xC3\x9F"}, koe{"oe", "\x94", "\xC3\xB6"};
  const auto letter = [kind](const Letter& l) {
    return kind == Text::Ascii ? l.ascii : kind == Text::Cp437 ? l.cp437 : l.utf8;
  };
  return std::string(letter(kUe)) + "ber die Br" + letter(kue) + "cke l" + letter(kae) + "uft ein gro" + letter(kss) +
         "er B" + letter(kae) + "r, " + letter(koe) + "fter als man glaubt; F" + letter(kue) + letter(kss) +
         "e und H" + letter(kae) + "nde frieren. ";
}

std::string TextFile(Text kind = Text::Ascii) {
  const std::string prose = Prose(kind) + Prose(kind);
  std::string text;
  for (int i = 0; i < kLines; ++i) {
    std::string line = "Zeile " + std::to_string(i) + " ";
    std::size_t characters = line.size(), pos = 0;
    for (; characters < kLineLength; ++characters) {
      const std::size_t length = kind == Text::Utf8 && (static_cast<unsigned char>(prose[pos]) & 0xE0) == 0xC0 ? 2 : 1;
      line.append(prose, pos, length);
      pos += length;
    }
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

// The window opened and its text counted to its end (a short one read whole, which for
// one-cell bytes happens with the first slice after the first screen).
std::unique_ptr<TTextWindow> LoadedWindow(const std::string& path) {
  auto window = std::make_unique<TTextWindow>(path);
  while (ScrollerOf(window.get())->Lines->CountSlice()) {
  }
  return window;
}

struct Desk {
  explicit Desk(Text kind = Text::Ascii) : file(TextFile(kind)) {}
  testing_support::HeadlessScreen screen;
  std::unique_ptr<TApplication> app = testing_support::MakePlainApplication();
  BenchFile file;
};

void BM_TextLoad(benchmark::State& state) {
  Desk d(static_cast<Text>(state.range(0)));
  const std::size_t fileBytes = TextFile(static_cast<Text>(state.range(0))).size();
  double bytesPerLine = 0;
  for (auto _ : state) {
    const std::size_t before = HeapInUse();
    auto window = LoadedWindow(d.file.Path());
    bytesPerLine = static_cast<double>(HeapInUse() - before) / kLines;
    benchmark::DoNotOptimize(window.get());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fileBytes));
  state.counters["heap_B/line"] = bytesPerLine;
  state.counters["peak_rss_KB"] = PeakRssKb();
}
BENCHMARK(BM_TextLoad)
    ->ArgName("ascii_cp437_utf8")
    ->Arg(static_cast<int>(Text::Ascii))
    ->Arg(static_cast<int>(Text::Cp437))
    ->Arg(static_cast<int>(Text::Utf8))
    ->Unit(benchmark::kMillisecond);

// The file bench/startup.py shows: 16,380 short lines of about 30 bytes.
std::string ShortLines() {
  std::string text = "Erste Zeile der Datei\n";
  for (int i = 2; i <= kLines; ++i) text += "Zeile " + std::to_string(i) + " eines langen Textes\n";
  return text;
}

void BM_TextLoadShortLines(benchmark::State& state) {
  const std::string text = ShortLines();
  testing_support::HeadlessScreen screen;
  const std::unique_ptr<TApplication> app = testing_support::MakePlainApplication();
  const BenchFile file(text);
  for (auto _ : state) benchmark::DoNotOptimize(LoadedWindow(file.Path()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_TextLoadShortLines)->Unit(benchmark::kMillisecond);

// What that file's first screen waits for: the window opened, before any slice.
void BM_OpenShortLines(benchmark::State& state) {
  const std::string text = ShortLines();
  testing_support::HeadlessScreen screen;
  const std::unique_ptr<TApplication> app = testing_support::MakePlainApplication();
  const BenchFile file(text);
  for (auto _ : state) benchmark::DoNotOptimize(std::make_unique<TTextWindow>(file.Path()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_OpenShortLines)->Unit(benchmark::kMicrosecond);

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
