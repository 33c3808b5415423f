/*
 * Finds where characters begin and end. The lead byte fixes a length, then Continues tests each
 * later byte against those before it; ValidSequenceLength joins the two steps, and the functions
 * that count, split and validate walk the text with it. Its answer 0 stops IsValid, while
 * CharacterLength makes it 1 so that a walk over raw bytes still moves on.
 */
#include "utf8/Sequence.h"

#include <algorithm>

namespace utf8 {
namespace {

// The second byte's range is narrower after E0h, EDh, F0h and F4h: that keeps out overlong
// forms, surrogates and code points past U+10FFFF.
bool SecondByteFits(unsigned char lead, unsigned char second) {
  // Examples of what is kept out: E0 80 80 (an overlong U+0000), ED A0 80 (the surrogate U+D800)
  // and F4 90 80 80 (U+110000).
  switch (lead) {
    case 0xE0: return second >= 0xA0 && second <= 0xBF;
    case 0xED: return second >= 0x80 && second <= 0x9F;
    case 0xF0: return second >= 0x90 && second <= 0xBF;
    case 0xF4: return second >= 0x80 && second <= 0x8F;
    default: return IsContinuationByte(second);
  }
}

}  // namespace

std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool Continues(std::string_view begun, unsigned char byte) {
  if (begun.size() == 1) return SecondByteFits(static_cast<unsigned char>(begun[0]), byte);
  return IsContinuationByte(byte);
}

bool IsUnfinishedSequence(std::string_view text) {
  // A byte that starts no sequence has length 0, so the size test turns it away along with
  // sequences already complete.
  if (text.empty() || text.size() >= SequenceLength(static_cast<unsigned char>(text[0]))) return false;
  for (std::size_t i = 1; i < text.size(); ++i)
    if (!Continues(text.substr(0, i), static_cast<unsigned char>(text[i]))) return false;
  return true;
}

std::size_t ValidSequenceLength(std::string_view text, std::size_t pos) {
  // pos must lie inside text, since the byte there is read unchecked.
  const std::size_t length = SequenceLength(static_cast<unsigned char>(text[pos]));
  if (length <= 1) return length;
  if (text.size() - pos < length) return 0;
  const std::string_view sequence = text.substr(pos, length);
  for (std::size_t i = 1; i < length; ++i)
    if (!Continues(sequence.substr(0, i), static_cast<unsigned char>(sequence[i]))) return 0;
  return length;
}

std::size_t CharacterLength(std::string_view text, std::size_t pos) {
  return std::max<std::size_t>(ValidSequenceLength(text, pos), 1);
}

std::size_t LastCharacterLength(std::string_view text) {
  // Tries the longest candidate first, and it must end exactly at the end of text. With 61 C3 A4,
  // three bytes back finds the one-byte "a" and is passed over; two back finds C3 A4 and answers
  // 2. If nothing fits, the last byte stands alone.
  for (std::size_t back = std::min<std::size_t>(text.size(), 4); back > 1; --back)
    if (ValidSequenceLength(text, text.size() - back) == back) return back;
  return text.empty() ? 0 : 1;
}

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); pos += CharacterLength(text, pos)) ++count;
  return count;
}

std::vector<std::string_view> SplitCharacters(std::string_view text) {
  std::vector<std::string_view> characters;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = CharacterLength(text, pos);
    characters.push_back(text.substr(pos, length));
    pos += length;
  }
  return characters;
}

bool IsValid(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = ValidSequenceLength(text, pos);
    if (length == 0) return false;
    pos += length;
  }
  return true;
}

}  // namespace utf8
