// The bytes the terminal writer sends at 80 x 25 under xterm-256color for the start until
// a text window is shown, for the first screen and for one Down, one PgDn and one
// Ctrl-PgDn in a full-width text window and in a hex window; "plain_B" is the same
// without the terminal's features (as before). "Position" runs Down in the program's own
// application, whose status line says where the view stands, beside the framework's
// plain one in the same run.
#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "BenchFile.h"
#include "HeadlessApp.h"
#include "app/ListerApp.h"
#include "hexview/HexWindow.h"
#include "host/terminal/TerminalCaps.h"
#include "textview/TextWindow.h"
#include "tv/Keys.h"
#include "tv/Screen.h"

using namespace tv;
using namespace hexview;
using namespace textview;

namespace {

// Prose whose lines differ from one another in most columns, as real text does.
std::string TextFile() {
  static const char* const kWords[] = {"Fenster", "zeigt", "jede", "Datei", "und", "einen", "Text", "der",
                                       "Zeile", "um", "Zeile", "wandert", "durch", "das", "Terminal", "ganz"};
  std::string text;
  for (int i = 1; i <= 16380; ++i) {
    std::string line;
    for (int w = 0; line.size() < 70; ++w) line += std::string(kWords[(i * 5 + w * 3) % 16]) + " ";
    text += line + "\n";
  }
  return text;
}

host::WriterFeatures XtermFeatures() {
  const int fd = open("/dev/null", O_WRONLY);
  const host::TerminalCaps caps = host::LoadTerminalCaps("xterm-256color", fd);
  close(fd);
  return caps.features;
}

// The bytes of each frame for both writers.
struct Writers {
  host::TerminalWriter xterm{{}, XtermFeatures()};
  host::TerminalWriter plain;
  std::size_t Frame(std::size_t& plainBytes) {
    TProgram::application->paint();
    const std::vector<host::Cell>& cells = TScreen::cells();
    const host::ScreenSize size{TScreen::width(), TScreen::height()};
    plainBytes = plain.render(cells, size, 0, 0, false).size();
    return xterm.render(cells, size, 0, 0, false).size();
  }
};

std::unique_ptr<TApplication> MakeApplication(bool lister) {
  if (lister) return std::make_unique<app::TListerApp>();
  return testing_support::MakePlainApplication();
}

void Report(benchmark::State& state, bool hex, ushort key, bool lister = false) {
  testing_support::HeadlessScreen screen;
  auto app = MakeApplication(lister);
  const BenchFile file(hex ? TextFile().substr(0, 256 * 1024) : TextFile());
  if (hex)
    TProgram::deskTop->insert(THexWindow::Create(TRect(0, 0, 80, 23), file.Path(), 1));
  else
    TProgram::deskTop->insert(std::make_unique<TTextWindow>(file.Path()));
  std::size_t bytes = 0, plain = 0;
  for (auto _ : state) {
    Writers writers;
    bytes = writers.Frame(plain);
    if (key != 0) {
      TEvent event;
      event.what = evKeyDown;
      event.keyDown.keyCode = key;
      TProgram::application->handleEvent(event);
      bytes = writers.Frame(plain);
      TEvent back;
      back.what = evKeyDown;
      back.keyDown.keyCode = kbCtrlPgUp;
      TProgram::application->handleEvent(back);
    }
  }
  state.counters["bytes_B"] = static_cast<double>(bytes);
  state.counters["plain_B"] = static_cast<double>(plain);
}

// A display that sends every frame through both writers and counts their bytes.
class CountingDisplay final : public host::Display {
 public:
  host::ScreenSize size() const override { return {80, 25}; }
  void present(const std::vector<host::Cell>& cells, int x, int y, bool visible) override {
    bytes += xterm.render(cells, size(), x, y, visible).size();
    plainBytes += plain.render(cells, size(), x, y, visible).size();
    ++frames;
  }
  void bell() override {}
  void invalidate() override {}
  void suspend() override {}
  void resume() override {}

  host::TerminalWriter xterm{{}, XtermFeatures()};
  host::TerminalWriter plain;
  std::size_t bytes = 0, plainBytes = 0;
  int frames = 0;
};

// Everything sent from the start until the file's window is on the screen: the busy
// notice over the desktop, the desktop without it, the window.
void BM_StartUp(benchmark::State& state) {
  const BenchFile file(TextFile());
  CountingDisplay display;
  for (auto _ : state) {
    testing_support::HeadlessScreen screen;
    display = CountingDisplay();
    TScreen::attach(&display, &screen.input());
    auto app = testing_support::MakePlainApplication();
    TProgram::deskTop->insert(std::make_unique<TTextWindow>(file.Path()));
    TProgram::application->paint();
  }
  state.counters["bytes_B"] = static_cast<double>(display.bytes);
  state.counters["plain_B"] = static_cast<double>(display.plainBytes);
  state.counters["frames"] = display.frames;
}
BENCHMARK(BM_StartUp)->Iterations(1);

void BM_FirstScreen(benchmark::State& state) { Report(state, state.range(0) != 0, 0); }
BENCHMARK(BM_FirstScreen)->ArgName("hex")->Arg(0)->Arg(1)->Iterations(1);

void BM_Down(benchmark::State& state) { Report(state, state.range(0) != 0, kbDown); }
BENCHMARK(BM_Down)->ArgName("hex")->Arg(0)->Arg(1)->Iterations(1);

void BM_DownPosition(benchmark::State& state) { Report(state, state.range(1) != 0, kbDown, state.range(0) != 0); }
BENCHMARK(BM_DownPosition)->ArgNames({"position", "hex"})->ArgsProduct({{0, 1}, {0, 1}})->Iterations(1);

void BM_PgDn(benchmark::State& state) { Report(state, state.range(0) != 0, kbPgDn); }
BENCHMARK(BM_PgDn)->ArgName("hex")->Arg(0)->Arg(1)->Iterations(1);

void BM_CtrlPgDn(benchmark::State& state) { Report(state, state.range(0) != 0, kbCtrlPgDn); }
BENCHMARK(BM_CtrlPgDn)->ArgName("hex")->Arg(0)->Arg(1)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
