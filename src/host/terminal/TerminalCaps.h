// What the terminal's terminfo description gives the backend: the strings that take the
// terminal and give it back, the cursor strings and the key strings.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "host/cells/TerminalBackend.h"
#include "host/terminal/TerminalCharset.h"
#include "host/terminal/TerminalWriter.h"

namespace host {

struct TerminalCaps {
  // Alternate screen, keypad transmit mode, no automatic margins, cursor hidden, mouse
  // reports on (DECSET 1000, 1002, 1006).
  std::string enter;
  // The reverse of `enter`: mouse off, normal attributes and cursor, main screen.
  std::string leave;
  CursorStrings cursor;
  WriterFeatures features;
  std::string alert = "\a";
  TerminalCharset charset;  // the locale's, with the terminal's alternate character set
  std::vector<std::pair<std::string, InputEvent>> keys;
};

// The capabilities of terminal type `termType` (nullptr: $TERM) under the locale's
// codeset. A type terminfo does not know gets xterm's strings.
TerminalCaps LoadTerminalCaps(const char* termType, int outFd);

}  // namespace host
