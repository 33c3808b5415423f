// Keys typed while a child runs, as the bytes its terminal receives.
#pragma once

#include <string>

#include "host/cells/TerminalBackend.h"

namespace archive {

// A printable key gives its character in UTF-8, a key with an ASCII control code that
// code (Backspace the terminal's erase character DEL); keys without a character, mouse
// and resize events give nothing.
[[nodiscard]] std::string KeyBytes(const host::InputEvent& event);

}  // namespace archive
