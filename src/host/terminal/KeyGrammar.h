// The grammar of what terminals send for keys and mouse reports: plain bytes, UTF-8 or the
// locale's single bytes, ESC-prefixed Alt keys, CSI and SS3 sequences with the xterm
// modifier parameter, the Linux console's and rxvt's forms, SGR 1006 and X10 mouse
// reports. Terminal replies (device attributes, cursor and mode reports, DCS, OSC and
// APC strings, also in 8-bit form) are recognised as such and come out Unknown.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "host/terminal/BiosKeys.h"
#include "host/terminal/MouseTracker.h"
#include "host/terminal/TerminalCharset.h"
#include "host/cells/TerminalBackend.h"

namespace host {

struct KeyToken {
  enum class Kind {
    Incomplete,  // the bytes may be the start of a longer sequence
    Unknown,     // `length` bytes form nothing this grammar knows
    Key,
    Mouse,
  };
  Kind kind = Kind::Incomplete;
  std::size_t length = 0;
  InputEvent key;                  // for Key
  std::optional<NamedKey> named;  // for Key from a function or cursor key
  MouseReport mouse;               // for Mouse
};

const TerminalCharset& Utf8Charset();

// Scans the token at the start of `bytes` (not empty). With `final` no more bytes will
// follow, so nothing is Incomplete: a lone ESC is the Esc key, ESC and one byte is Alt
// with that byte, and an unfinished sequence is Unknown.
KeyToken ScanKey(std::string_view bytes, bool final, const TerminalCharset& charset = Utf8Charset());

}  // namespace host
