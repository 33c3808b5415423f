// BIOS key codes (scan code in the high byte, character in the low byte) of a US
// keyboard, and the codes its function and cursor keys give with Shift, Ctrl and Alt.
#pragma once

#include <cstdint>

namespace host {

// Bits of InputEvent::shiftState.
enum : std::uint8_t { kShiftDown = 0x02, kCtrlDown = 0x04, kAltDown = 0x08 };

enum class NamedKey {
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del,
};

// The key code of a function or cursor key held with the modifiers in `shiftState`;
// Alt wins over Ctrl, Ctrl over Shift. Shifted cursor keys keep their plain code.
std::uint16_t NamedKeyCode(NamedKey key, std::uint8_t shiftState);

// The key code of a printable ASCII character: its key's scan code and the character.
std::uint16_t AsciiKeyCode(char ch);

// The key code Alt gives with the key that types `ch`; 0 when that key has none.
std::uint16_t AltKeyCode(char ch);

// The key code of a control byte 00h-1Fh typed with Ctrl (Ctrl-A = 1E01h, ...).
std::uint16_t CtrlKeyCode(unsigned char control);

}  // namespace host
