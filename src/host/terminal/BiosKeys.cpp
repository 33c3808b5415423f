/*
 * Builds 16-bit key codes from two tables: one gives the scan code of each character key, the
 * other the four scan codes of each named key. The functions pick a scan code by character or by
 * modifier, put it in the high byte and leave the low byte 0 where the key gives no character.
 * They hold no state, and a few codes that follow no table are written out in the functions.
 */
#include "host/terminal/BiosKeys.h"

#include <array>
#include <cstddef>

namespace host {
namespace {

struct KeyPosition {
  std::uint8_t scan;
  char plain;
  char shifted;
};

// Both characters of a key lead to the same scan code, so a lookup needs no Shift state: '1' and
// '!' both give 02h.
constexpr KeyPosition kUsKeys[] = {
    {0x02, '1', '!'},  {0x03, '2', '@'}, {0x04, '3', '#'},  {0x05, '4', '$'},  {0x06, '5', '%'},
    {0x07, '6', '^'},  {0x08, '7', '&'}, {0x09, '8', '*'},  {0x0A, '9', '('},  {0x0B, '0', ')'},
    {0x0C, '-', '_'},  {0x0D, '=', '+'}, {0x10, 'q', 'Q'},  {0x11, 'w', 'W'},  {0x12, 'e', 'E'},
    {0x13, 'r', 'R'},  {0x14, 't', 'T'}, {0x15, 'y', 'Y'},  {0x16, 'u', 'U'},  {0x17, 'i', 'I'},
    {0x18, 'o', 'O'},  {0x19, 'p', 'P'}, {0x1A, '[', '{'},  {0x1B, ']', '}'},  {0x1E, 'a', 'A'},
    {0x1F, 's', 'S'},  {0x20, 'd', 'D'}, {0x21, 'f', 'F'},  {0x22, 'g', 'G'},  {0x23, 'h', 'H'},
    {0x24, 'j', 'J'},  {0x25, 'k', 'K'}, {0x26, 'l', 'L'},  {0x27, ';', ':'},  {0x28, '\'', '"'},
    {0x29, '`', '~'},  {0x2B, '\\', '|'}, {0x2C, 'z', 'Z'}, {0x2D, 'x', 'X'},  {0x2E, 'c', 'C'},
    {0x2F, 'v', 'V'},  {0x30, 'b', 'B'}, {0x31, 'n', 'N'},  {0x32, 'm', 'M'},  {0x33, ',', '<'},
    {0x34, '.', '>'},  {0x35, '/', '?'}, {0x39, ' ', ' '},
};

std::uint8_t UsScanCode(char ch) {
  for (const KeyPosition& key : kUsKeys) {
    if (key.plain == ch || key.shifted == ch) return key.scan;
  }
  // No key has scan code 0, so it can stand for a character that is not in the table.
  return 0;
}

// Scan codes of a named key: plain, with Shift, with Ctrl, with Alt.
constexpr std::array<std::array<std::uint8_t, 4>, 22> kNamedKeys = {{
    {0x3B, 0x54, 0x5E, 0x68}, {0x3C, 0x55, 0x5F, 0x69}, {0x3D, 0x56, 0x60, 0x6A},
    {0x3E, 0x57, 0x61, 0x6B}, {0x3F, 0x58, 0x62, 0x6C}, {0x40, 0x59, 0x63, 0x6D},
    {0x41, 0x5A, 0x64, 0x6E}, {0x42, 0x5B, 0x65, 0x6F}, {0x43, 0x5C, 0x66, 0x70},
    {0x44, 0x5D, 0x67, 0x71}, {0x85, 0x87, 0x89, 0x8B}, {0x86, 0x88, 0x8A, 0x8C},
    {0x48, 0x48, 0x8D, 0x98}, {0x50, 0x50, 0x91, 0xA0}, {0x4B, 0x4B, 0x73, 0x9B},
    {0x4D, 0x4D, 0x74, 0x9D}, {0x47, 0x47, 0x77, 0x97}, {0x4F, 0x4F, 0x75, 0x9F},
    {0x49, 0x49, 0x84, 0x99}, {0x51, 0x51, 0x76, 0xA1}, {0x52, 0x52, 0x92, 0xA2},
    {0x53, 0x53, 0x93, 0xA3},
}};

std::uint16_t ScanOnly(std::uint8_t scan) { return static_cast<std::uint16_t>(scan << 8); }

}  // namespace

std::uint16_t NamedKeyCode(NamedKey key, std::uint8_t shiftState) {
  // The enumerator is the row number: the order of NamedKey and that of kNamedKeys must stay the
  // same.
  const auto& codes = kNamedKeys[static_cast<std::size_t>(key)];
  // The tests run from the strongest modifier down: F1 with Ctrl and Alt gives 6800h, with Shift
  // alone 5400h.
  if (shiftState & kAltDown) return ScanOnly(codes[3]);
  if (shiftState & kCtrlDown) return ScanOnly(codes[2]);
  if (shiftState & kShiftDown) return ScanOnly(codes[1]);
  return ScanOnly(codes[0]);
}

std::uint16_t AsciiKeyCode(char ch) {
  // 'a' gives 1E61h. The cast to unsigned char keeps a negative char from setting the bits of the
  // scan code.
  return static_cast<std::uint16_t>(UsScanCode(ch) << 8 | static_cast<unsigned char>(ch));
}

std::uint16_t AltKeyCode(char ch) {
  // Decided before the lookup, which would find 39h for the space key.
  if (ch == ' ') return 0x0200;
  const std::uint8_t scan = UsScanCode(ch);
  // The digit row gives codes of its own with Alt: Alt-1 7800h ... Alt-= 8300h.
  if (scan >= 0x02 && scan <= 0x0D) return ScanOnly(static_cast<std::uint8_t>(scan + 0x76));
  return ScanOnly(scan);
}

std::uint16_t CtrlKeyCode(unsigned char control) {
  // Bytes 01h-1Ah stand for the letters a to z and are worked out in the default case: 0Dh is 'm',
  // scan code 32h, so 320Dh. The others have no letter and get fixed codes.
  switch (control) {
    case 0x00: return 0x0300;
    case 0x1B: return 0x011B;
    case 0x1C: return 0x2B1C;
    case 0x1D: return 0x1B1D;
    case 0x1E: return 0x071E;
    case 0x1F: return 0x0C1F;
    default:
      return static_cast<std::uint16_t>(UsScanCode(static_cast<char>('a' + control - 1)) << 8 | control);
  }
}

}  // namespace host
