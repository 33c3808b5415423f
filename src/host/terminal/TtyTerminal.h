// The real terminal backend: a display and an input source on a terminal held by a
// TerminalSession. OpenTerminal() opens it on standard input and output.
#pragma once

#include "host/cells/TerminalBackend.h"

namespace host {

// The real terminal on standard input/output; empty members when there is none.
Terminal OpenTerminal();

// The backend on a terminal other than standard input/output; empty members when the
// descriptors are not a terminal. `termType` nullptr means $TERM.
Terminal OpenTerminalOn(int inFd, int outFd, const char* termType = nullptr);

}  // namespace host
