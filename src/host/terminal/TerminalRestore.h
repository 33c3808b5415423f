// Giving the terminal back, and taking it again, from a signal handler.
#pragma once

#include <string_view>

#include <termios.h>

namespace host {

// A terminal as the program holds it: the modes found and the modes it works in, and the
// strings that enter and leave its screen set-up.
struct HeldTerminal {
  int inFd = -1;
  int outFd = -1;
  termios saved{};
  termios raw{};
  std::string_view enter;
  std::string_view leave;
};

// Leaves the alternate screen, switches the mouse off and restores the terminal's modes,
// when a terminal is held; then nothing is held any more. Async-signal-safe (only
// write(2) and tcsetattr on state saved beforehand), for crash and termination signal
// handlers.
void RestoreTerminalNow();

// The same for a stop: the terminal stays held, to be taken again on continue. True
// when a terminal was given back.
bool GiveTerminalBackNow();
// Raw mode and the enter string again, after a continue; nothing when none is held.
void TakeTerminalAgainNow();

// For whoever holds the terminal: what the functions above restore and take, armed while
// it is held.
void ArmTerminalRestore(const HeldTerminal& held);
void DisarmTerminalRestore();

}  // namespace host
