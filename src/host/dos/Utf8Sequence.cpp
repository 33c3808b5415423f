/*
 * Finds character boundaries from the lead byte, which fixes the length of the sequence and the
 * range of its second byte; later bytes need only be continuations. A byte that starts no valid
 * sequence has length 0, which CharacterLength turns into 1. Splitting therefore always moves
 * forward, and its pieces together cover the whole text.
 */
#include "host/dos/Utf8Sequence.h"

namespace host::dos {
namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

struct LeadRule {
  std::size_t length;
  unsigned char secondMin;
  unsigned char secondMax;
};

// Sequence length and the allowed range of the second byte for a lead byte; the
// ranges exclude overlong forms, surrogates and code points above U+10FFFF.
LeadRule RuleFor(unsigned char lead) {
  if (lead < 0x80) return {1, 0, 0};
  if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF};
  if (lead == 0xE0) return {3, 0xA0, 0xBF};
  if (lead == 0xED) return {3, 0x80, 0x9F};
  if (lead >= 0xE1 && lead <= 0xEF) return {3, 0x80, 0xBF};
  if (lead == 0xF0) return {4, 0x90, 0xBF};
  if (lead >= 0xF1 && lead <= 0xF3) return {4, 0x80, 0xBF};
  if (lead == 0xF4) return {4, 0x80, 0x8F};
  // Left over are bytes that can start nothing: continuations (0x80 to 0xBF), 0xC0, 0xC1 and 0xF5
  // upwards.
  return {0, 0, 0};
}

}  // namespace

std::size_t Utf8SequenceLength(std::string_view text, std::size_t pos) {
  // pos must lie inside text, as the byte is read without a check.
  const LeadRule rule = RuleFor(static_cast<unsigned char>(text[pos]));
  if (rule.length <= 1) return rule.length;
  // Tested before the following bytes are read: E2 82 at the end of text calls for 3 bytes but has
  // 2, so E2 becomes a character of its own.
  if (text.size() - pos < rule.length) return 0;
  const auto second = static_cast<unsigned char>(text[pos + 1]);
  if (second < rule.secondMin || second > rule.secondMax) return 0;
  for (std::size_t i = 2; i < rule.length; ++i) {
    if (!IsContinuation(static_cast<unsigned char>(text[pos + i]))) return 0;
  }
  return rule.length;
}

std::size_t CharacterLength(std::string_view text, std::size_t pos) {
  const std::size_t length = Utf8SequenceLength(text, pos);
  return length == 0 ? 1 : length;
}

std::vector<std::string_view> SplitCharacters(std::string_view text) {
  // The pieces are views into text, so its storage must outlive them.
  std::vector<std::string_view> characters;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = CharacterLength(text, pos);
    characters.push_back(text.substr(pos, length));
    pos += length;
  }
  return characters;
}

}  // namespace host::dos
