// The shell window: one command runs through the command interpreter while the desktop
// stays on the screen, its console output confined to the inside of a window that
// lives exactly as long as the command.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/cells/TerminalBackend.h"
#include "tv/Window.h"

namespace archive {

// A frame with a title and no number; nothing inside it is drawn by the framework.
class TShellWindow : public tv::TWindow {
 public:
  TShellWindow(const tv::TRect& bounds, std::string title);

  // Keeps what the command left inside the frame, so that redrawing shows it again.
  void KeepOutput();
  void draw() override;

 private:
  std::vector<std::vector<host::Cell>> output_;  // the rows inside the frame
};

// Tells the user that a command failed, given its wait status.
using FailureTeller = std::function<void(int waitStatus)>;

// Runs command in a window with bounds (x1, y1)-(x2, y2) in desktop coordinates; names
// reach the interpreter as its positional parameters, never as shell syntax. The event
// loop does not run meanwhile; the keys typed go to the command. A command that ends
// with a non-zero status or by a signal is told through tellFailure while its output
// stays in the window. The window is gone when the command has ended (and been told).
// Failures to start it are shown to the user here.
void RunInShellWindow(std::uint8_t x1, std::uint8_t y1, std::uint8_t x2, std::uint8_t y2, std::string_view title,
                      std::string_view command, const std::vector<std::string>& names,
                      const FailureTeller& tellFailure = {});

}  // namespace archive
