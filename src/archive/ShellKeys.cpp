/*
 * Turns one input event into the bytes for the child's terminal, preferring the event's text over
 * its key code.
 */
#include "archive/ShellKeys.h"

#include "utf8/Codec.h"
#include "tv/Keys.h"

namespace archive {
namespace {

constexpr char kErase = 0x7F;

}  // namespace

std::string KeyBytes(const host::InputEvent& event) {
  std::string bytes;
  if (event.kind != host::InputEvent::Kind::Key) return bytes;
  if (event.text != 0) {
    utf8::Append(bytes, event.text);
  } else if (event.keyCode == tv::kbBack) {
    // Tested before the low byte, which would otherwise decide what Backspace sends.
    bytes += kErase;
  } else if (const unsigned code = event.keyCode & 0xFF; code != 0 && code < 0x80) {
    bytes += static_cast<char>(code);
  }
  return bytes;
}

}  // namespace archive
