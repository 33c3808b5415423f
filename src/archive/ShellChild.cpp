#include "archive/ShellChild.h"

#include <algorithm>
#include <chrono>

#include "archive/ShellKeys.h"
#include "archive/ArchiveState.h"
#include "host/pty/Interpreter.h"
#include "tv/Screen.h"

namespace archive {
namespace {

using namespace std::chrono_literals;
using host::pty::PtyChild;
using tv::TScreen;

constexpr auto kOutputWait = 20ms;

host::pty::PtySize RegionSize() {
  const TShellRegion& region = State().ShellRegion;
  return {std::max(region.Right - region.Left + 1, 1), std::max(region.Bottom - region.Top + 1, 1)};
}

// Shows what the child has written; false once its terminal has closed.
bool ShowOutput(PtyChild& child, ChildOutputTranslator& translator) {
  std::string output;
  const PtyChild::ReadResult result = child.Read(output);
  if (!output.empty()) {
    translator.Feed(output);
    TScreen::flush();
  }
  return result != PtyChild::ReadResult::Closed;
}

// Passes the keys typed so far; true when a resize came in among them.
bool PassKeys(PtyChild& child) {
  bool resized = false;
  while (const auto event = TScreen::poll(0ms)) {
    resized |= event->kind == host::InputEvent::Kind::Resize;
    child.Send(KeyBytes(*event));
  }
  return resized;
}

}  // namespace

std::unique_ptr<PtyChild> StartShellChild(std::string_view command, const std::vector<std::string>& names) {
  return PtyChild::Start(host::pty::InterpreterArguments(command, names), RegionSize());
}

ShellChildEnd ServeShellChild(PtyChild& child, ChildOutputTranslator& translator) {
  bool resized = false;
  for (;;) {
    child.WaitForOutput(kOutputWait);
    if (!ShowOutput(child, translator)) break;
    // A resize, or a continue after a stop: the frame is sent again as it stands.
    if (PassKeys(child)) {
      resized = true;
      TScreen::flush();
    }
    if (!child.Process().Running()) {
      ShowOutput(child, translator);
      break;
    }
  }
  translator.Finish();
  TScreen::flush();
  return {resized, child.Process().Wait()};
}

}  // namespace archive
