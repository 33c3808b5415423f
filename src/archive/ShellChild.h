// The child program of a shell window run on this host: started on a terminal of the
// region's size, served until it ends.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "archive/ChildOutputTranslator.h"
#include "host/pty/PtyChild.h"

namespace archive {

inline constexpr std::string_view kShellWindowNotOpened = "COMMAND.COM - Fenster konntenicht geöffnet werden";
inline constexpr std::string_view kInterpreterNotStarted = "COMMAND.COM konnte nicht gestartet werden";

// Starts the command interpreter on a terminal as large as ShellRegion, running
// command with names as its positional parameters (never as shell syntax). Nothing
// when the interpreter cannot be started.
[[nodiscard]] std::unique_ptr<host::pty::PtyChild> StartShellChild(std::string_view command,
                                                                   const std::vector<std::string>& names);

struct ShellChildEnd {
  // The terminal was resized meanwhile: the caller takes the new size once the window
  // is gone.
  bool resized = false;
  int waitStatus = 0;
};

// Until the child has ended: its output goes through the translator to the video
// vector and is shown, the keys typed meanwhile go to the child. Mouse events are
// dropped; the event loop does not run.
[[nodiscard]] ShellChildEnd ServeShellChild(host::pty::PtyChild& child, ChildOutputTranslator& translator);

}  // namespace archive
