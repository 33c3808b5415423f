// BIOS key codes: scan code in the high byte, character in the low byte.
#pragma once

#include <string_view>

#include "tv/Objects.h"

namespace tv {

enum : ushort {
  kbEsc = 0x011B, kbEnter = 0x1C0D, kbTab = 0x0F09, kbShiftTab = 0x0F00, kbBack = 0x0E08,
  kbCtrlEnter = 0x1C0A,
  kbUp = 0x4800, kbDown = 0x5000, kbLeft = 0x4B00, kbRight = 0x4D00,
  kbHome = 0x4700, kbEnd = 0x4F00, kbPgUp = 0x4900, kbPgDn = 0x5100,
  kbIns = 0x5200, kbDel = 0x5300,
  kbCtrlLeft = 0x7300, kbCtrlRight = 0x7400, kbCtrlHome = 0x7700, kbCtrlEnd = 0x7500,
  kbCtrlPgUp = 0x8400, kbCtrlPgDn = 0x7600,
  kbShiftUp = 0x4838, kbShiftDown = 0x5032, kbShiftLeft = 0x4B34, kbShiftRight = 0x4D36,
  kbF1 = 0x3B00, kbF2 = 0x3C00, kbF3 = 0x3D00, kbF4 = 0x3E00, kbF5 = 0x3F00,
  kbF6 = 0x4000, kbF7 = 0x4100, kbF8 = 0x4200, kbF9 = 0x4300, kbF10 = 0x4400,
  kbShiftF5 = 0x5800, kbShiftF6 = 0x5900, kbCtrlF3 = 0x6000, kbCtrlF5 = 0x6200,
  kbAltF3 = 0x6A00, kbAltF5 = 0x6C00,
  kbAltX = 0x2D00, kbAltN = 0x3100, kbAltSpace = 0x0200,
  kbAlt1 = 0x7800, kbAlt9 = 0x8000,
  kbCtrlC = 0x2E03, kbCtrlG = 0x2207, kbCtrlZ = 0x2C1A,
  kbShiftF7 = 0x5A00,
  kbNoKey = 0,
};

// Shift-state bits as the BIOS keeps them.
enum : uchar { kbRightShift = 0x01, kbLeftShift = 0x02, kbShift = 0x03, kbCtrlShift = 0x04, kbAltShift = 0x08 };

// The scan code that Alt gives with a letter or digit, by US key position; 0 for none.
ushort GetAltCode(char32_t ch);
// The letter or digit of an Alt scan code; 0 for none.
char32_t GetAltChar(ushort keyCode);
// The hot key of a "~X~" text, upper-cased; 0 for none.
char32_t HotKey(std::u32string_view text);
// Whether the event's key selects a hot key `hot` (Alt+letter, or the letter itself when
// `plainAllowed`).
bool MatchesHotKey(char32_t hot, ushort keyCode, char32_t typed, bool plainAllowed);

}  // namespace tv
