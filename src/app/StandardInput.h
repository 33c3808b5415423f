// Piped standard input: the data is read into a text window, the keyboard comes from
// the controlling terminal instead.
#pragma once

#include <optional>

#include "host/dos/File.h"

namespace app {

struct StandardInput {
  bool terminal = true;                // the keyboard can be read
  std::optional<host::dos::File> pipe;  // the piped data, when standard input is no terminal
};

// When standard input is no terminal: the pipe is kept, and the controlling terminal
// takes its place as standard input (terminal false when there is none).
[[nodiscard]] StandardInput TakeStandardInput();

}  // namespace app
