// The shell window: one command runs through the command interpreter while the desktop
// stays on the screen, its console output confined to the inside of a window that
// lives exactly as long as the command.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tv/Window.h"

namespace archive {

// A frame with a title and no number; nothing inside it is drawn by the framework.
class TShellWindow : public tv::TWindow {
 public:
  TShellWindow(const tv::TRect& bounds, std::string title);
};

// Runs command in a window with bounds (x1, y1)-(x2, y2) in desktop coordinates; names
// reach the interpreter as its positional parameters, never as shell syntax. The event
// loop does not run meanwhile; the keys typed go to the command. The window is gone
// when the command has ended. Failures are shown to the user here.
void RunInShellWindow(std::uint8_t x1, std::uint8_t y1, std::uint8_t x2, std::uint8_t y2, std::string_view title,
                      std::string_view command, const std::vector<std::string>& names);

}  // namespace archive
