// Giving the terminal back from a signal handler.
#pragma once

#include <string_view>

#include <termios.h>

namespace host {

// Leaves the alternate screen, switches the mouse off and restores the terminal's modes,
// when the terminal backend holds the terminal; otherwise does nothing. Async-signal-
// safe (only write(2) and tcsetattr on state saved beforehand), for crash and
// termination signal handlers.
void RestoreTerminalNow();

// For the backend: what RestoreTerminalNow restores, armed while the terminal is held.
void ArmTerminalRestore(int inFd, const termios& saved, int outFd, std::string_view leave);
void DisarmTerminalRestore();

}  // namespace host
