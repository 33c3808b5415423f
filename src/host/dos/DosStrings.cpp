/*
 * Upper-cases and cuts strings by whole characters, leaving it to the utf8 helpers to say where
 * each one starts and ends. UpperStr replaces bytes in place, so the length in bytes stays the
 * same. LeftStr and RightStr turn a count of characters into a byte position and cut there.
 */
#include "host/dos/DosStrings.h"

#include "utf8/Sequence.h"

namespace host::dos {
namespace {

constexpr unsigned char kUtf8UmlautLead = 0xC3;

// Second byte of UTF-8 ä ö ü → that of Ä Ö Ü.
char UpperUtf8Umlaut(char second) {
  switch (static_cast<unsigned char>(second)) {
    case 0xA4: return static_cast<char>(0x84);
    case 0xB6: return static_cast<char>(0x96);
    case 0xBC: return static_cast<char>(0x9C);
    default: return second;
  }
}

char UpperCp437Umlaut(char byte) {
  switch (static_cast<unsigned char>(byte)) {
    case 0x84: return static_cast<char>(0x8E);
    case 0x94: return static_cast<char>(0x99);
    case 0x81: return static_cast<char>(0x9A);
    default: return byte;
  }
}

// Whether putting `byte` at text[pos] would make it part of a valid UTF-8 sequence that
// starts before it: the upper-cased name must not have fewer characters.
bool WouldJoinSequence(std::string text, std::size_t pos, char byte) {
  // The text came by value, so this trial change does not reach the caller. For example, F0h 81h
  // 80h 80h is not valid UTF-8, but with 9Ah in place of 81h it would be one four-byte character,
  // so the 81h has to stay.
  text[pos] = byte;
  // A sequence has at most four bytes, so it can start at most three before pos, and it covers pos
  // only if it is longer than that distance.
  for (std::size_t back = 1; back <= 3 && back <= pos; ++back)
    if (utf8::ValidSequenceLength(text, pos - back) > back) return true;
  return false;
}

}  // namespace

std::string UpperStr(std::string text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = utf8::ValidSequenceLength(text, pos);
    if (length == 0) {
      const char upper = UpperCp437Umlaut(text[pos]);
      if (upper != text[pos] && !WouldJoinSequence(text, pos, upper)) text[pos] = upper;
    } else if (length == 1 && text[pos] >= 'a' && text[pos] <= 'z') {
      text[pos] = static_cast<char>(text[pos] - 'a' + 'A');
    } else if (length == 2 && static_cast<unsigned char>(text[pos]) == kUtf8UmlautLead) {
      text[pos + 1] = UpperUtf8Umlaut(text[pos + 1]);
    }
    // A raw byte has length 0 and still counts as one step; without this the loop would stand
    // still.
    pos += length == 0 ? 1 : length;
  }
  return text;
}

std::string LeftStr(const std::string& text, std::size_t count) {
  std::size_t pos = 0;
  for (std::size_t taken = 0; taken < count && pos < text.size(); ++taken) {
    pos += utf8::CharacterLength(text, pos);
  }
  return text.substr(0, pos);
}

std::string RightStr(const std::string& text, std::size_t count) {
  const std::vector<std::string_view> characters = utf8::SplitCharacters(text);
  if (count >= characters.size()) return text;
  // A count of 0 would index one past the last character below.
  if (count == 0) return {};
  // The views point into text, so the pointer difference is a byte offset: the last 2 of 5
  // characters start at characters[3].
  const std::size_t start = static_cast<std::size_t>(
      characters[characters.size() - count].data() - text.data());
  return text.substr(start);
}

}  // namespace host::dos
