/*
 * Translates between characters and Alt key codes through one table, and tests a key event against
 * the hot key that HotKey() takes from a marked text.
 */
#include "tv/Keys.h"

#include <cstring>

namespace tv {
namespace {

// Scan codes of the US layout, by key position.
struct AltKey {
  char32_t ch;
  uchar scan;
};
constexpr AltKey kAltKeys[] = {
    {'Q', 0x10}, {'W', 0x11}, {'E', 0x12}, {'R', 0x13}, {'T', 0x14}, {'Y', 0x15}, {'U', 0x16},
    {'I', 0x17}, {'O', 0x18}, {'P', 0x19}, {'A', 0x1E}, {'S', 0x1F}, {'D', 0x20}, {'F', 0x21},
    {'G', 0x22}, {'H', 0x23}, {'J', 0x24}, {'K', 0x25}, {'L', 0x26}, {'Z', 0x2C}, {'X', 0x2D},
    {'C', 0x2E}, {'V', 0x2F}, {'B', 0x30}, {'N', 0x31}, {'M', 0x32}, {'1', 0x78}, {'2', 0x79},
    {'3', 0x7A}, {'4', 0x7B}, {'5', 0x7C}, {'6', 0x7D}, {'7', 0x7E}, {'8', 0x7F}, {'9', 0x80},
    {'0', 0x81}, {'-', 0x82}, {'=', 0x83},
    {U'≡', 0x02}};  // Alt-Space, F0h in CP437: the system menu's title

char32_t Upper(char32_t ch) {
  if (ch >= U'a' && ch <= U'z') return ch - 32;
  if (ch == U'ä') return U'Ä';
  if (ch == U'ö') return U'Ö';
  if (ch == U'ü') return U'Ü';
  return ch;
}

}  // namespace

ushort GetAltCode(char32_t ch) {
  ch = Upper(ch);
  for (const AltKey& k : kAltKeys)
    if (k.ch == ch) return static_cast<ushort>(k.scan << 8);
  return 0;
}

char32_t GetAltChar(ushort keyCode) {
  // A nonzero low byte means that the key carries a character, so it is no Alt code; 0x2D00 passes
  // and gives 'X'.
  if (keyCode & 0xFF) return 0;
  const uchar scan = static_cast<uchar>(keyCode >> 8);
  for (const AltKey& k : kAltKeys)
    if (k.scan == scan) return k.ch;
  return 0;
}

char32_t HotKey(std::u32string_view text) {
  const size_t p = text.find(U'~');
  // A tilde at the very end marks nothing.
  if (p == std::u32string_view::npos || p + 1 >= text.size()) return 0;
  return Upper(text[p + 1]);
}

bool MatchesHotKey(char32_t hot, ushort keyCode, char32_t typed, bool plainAllowed) {
  if (!hot) return false;
  // Without the test of alt, a hot key missing from the table, such as 'Ä', would give 0 and match
  // an event that has no key code.
  if (const ushort alt = GetAltCode(hot); alt && keyCode == alt) return true;
  // Only typed is folded here, so hot must come upper-cased.
  return plainAllowed && typed && Upper(typed) == hot;
}

}  // namespace tv
