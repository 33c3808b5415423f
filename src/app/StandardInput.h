// Piped standard input: its data is shown in a text window, the keyboard comes from the
// controlling terminal instead.
#pragma once

#include "host/dos/UniqueFd.h"

namespace app {

struct StandardInput {
  bool terminal = true;    // the keyboard can be read
  host::dos::UniqueFd pipe;  // the piped data, when standard input is no terminal
};

// When standard input is no terminal: the pipe is kept, and the controlling terminal
// takes its place as standard input (terminal false when there is none).
[[nodiscard]] StandardInput TakeStandardInput();

}  // namespace app
