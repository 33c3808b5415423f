/*
 * Runs a command to its end inside a window while the caller waits. The region is set first, then
 * the window is inserted and painted, and the child's output goes through the installed video hook
 * into the screen cells, not into the window object. The window therefore has to copy those cells
 * with KeepOutput if a redraw is to show them. Afterwards it is destroyed and the desktop painted
 * again.
 */
#include "archive/ShellWindow.h"

#include <algorithm>
#include <memory>

#include "archive/ShellChild.h"
#include "archive/ShellHooks.h"
#include "tv/Managers.h"
#include "tv/MessageBox.h"
#include "tv/DrawBuffer.h"
#include "tv/Program.h"
#include "tv/Screen.h"

namespace archive {
namespace {

using tv::TProgram;
using tv::TScreen;

constexpr tv::ushort kErrorOk = tv::mfError | tv::mfOKButton;

// The framework services a child must not meet, shut down while it lives.
class ChildTime {
 public:
  ChildTime() {
    tv::HideMouse();
    tv::DoneSysError();
    tv::DoneMemory();
  }
  ~ChildTime() {
    tv::InitMemory();
    tv::InitSysError();
    tv::ShowMouse();
  }
  ChildTime(const ChildTime&) = delete;
  ChildTime& operator=(const ChildTime&) = delete;
};

// A child that could not be started leaves waitStatus at 0, just like a successful one, so started
// has to tell them apart.
struct ChildRun {
  bool started = false;
  ShellChildEnd end;
};

// Runs the command with the hooks installed on the region; the window is on screen.
ChildRun RunConfined(std::string_view command, const std::vector<std::string>& names) {
  // Locals are destroyed in reverse order: the child goes first, then the hooks put the vectors
  // back, and last the framework services return.
  const ChildTime childTime;
  const ShellHooks hooks;
  ClearAndHomeRegion();
  const auto child = StartShellChild(command, names);
  if (!child) return {};
  ChildOutputTranslator translator;
  return {true, ServeShellChild(*child, translator)};
}

}  // namespace

TShellWindow::TShellWindow(const tv::TRect& bounds, std::string title)
    : TWindow(bounds, std::move(title), tv::wnNoNumber) {}

void TShellWindow::KeepOutput() {
  const tv::TPoint origin = makeGlobal({1, 1});
  // Clipped at the right screen edge: with origin.x 31 and size.x 60 on 80 columns, 49 cells are
  // kept instead of 58.
  const int width = std::clamp(size.x - 2, 0, TScreen::width() - origin.x);
  output_.clear();
  for (int y = origin.y; y < std::min(origin.y + size.y - 2, TScreen::height()); ++y) {
    const std::span<const host::Cell> row = TScreen::row(y).subspan(origin.x, width);
    output_.emplace_back(row.begin(), row.end());
  }
}

void TShellWindow::draw() {
  TWindow::draw();
  for (std::size_t row = 0; row < output_.size(); ++row) {
    tv::TDrawBuffer buffer(static_cast<int>(output_[row].size()));
    buffer.moveCells(0, output_[row]);
    writeLine(1, 1 + static_cast<int>(row), buffer.width(), 1, buffer);
  }
}

void RunInShellWindow(std::uint8_t x1, std::uint8_t y1, std::uint8_t x2, std::uint8_t y2, std::string_view title,
                      std::string_view command, const std::vector<std::string>& names,
                      const FailureTeller& tellFailure) {
  TProgram* app = TProgram::application;
  SetShellRegion(x1, y1, x2, y2);
  auto window = app->validView(std::make_unique<TShellWindow>(tv::TRect(x1, y1, x2, y2), std::string(title)));
  if (!window) {
    tv::MessageBox(kShellWindowNotOpened, kErrorOk);
    return;
  }
  TShellWindow* shown = TProgram::deskTop->insert(std::move(window));
  app->paint();
  const ChildRun run = RunConfined(command, names);
  if (!run.started) tv::MessageBox(kInterpreterNotStarted, kErrorOk);
  if (run.started && run.end.waitStatus != 0 && tellFailure) {
    // Copied before tellFailure is called, since a redraw during it would otherwise show the frame
    // without the output.
    shown->KeepOutput();
    tellFailure(run.end.waitStatus);
  }
  tv::TGroup::destroy(shown);
  if (run.end.resized) app->takeScreenSize();
  app->paint();
}

}  // namespace archive
