// Where characters begin and end in UTF-8 text as defined by RFC 3629: no overlong
// forms, no surrogates, nothing past U+10FFFF. A byte that starts no valid sequence is a
// character of its own (a raw CP437 byte).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace utf8 {

// Whether the byte continues a sequence (10xxxxxx).
[[nodiscard]] constexpr bool IsContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the sequence a lead byte starts: 1 for ASCII, 2 to 4, and 0 for a byte
// that starts none (a continuation byte, C0h, C1h, F5h-FFh).
[[nodiscard]] std::size_t SequenceLength(unsigned char lead);

// Whether byte may follow begun, the first bytes of a sequence (its lead included).
[[nodiscard]] bool Continues(std::string_view begun, unsigned char byte);

// Whether text is the start of a valid sequence that more bytes would complete.
[[nodiscard]] bool IsUnfinishedSequence(std::string_view text);

// The length of the valid sequence at text[pos] (1 for ASCII); 0 when the byte there
// starts none or its sequence is cut short by the end of text.
[[nodiscard]] std::size_t ValidSequenceLength(std::string_view text, std::size_t pos);

// The length of the character at text[pos]: its sequence, or 1 for a raw byte.
[[nodiscard]] std::size_t CharacterLength(std::string_view text, std::size_t pos);

// The length of the last character of text (0 for none).
[[nodiscard]] std::size_t LastCharacterLength(std::string_view text);

// The number of characters, a raw byte counting as one.
[[nodiscard]] std::size_t CharacterCount(std::string_view text);

// text cut into its characters.
[[nodiscard]] std::vector<std::string_view> SplitCharacters(std::string_view text);

// Whether all of text is valid UTF-8.
[[nodiscard]] bool IsValid(std::string_view text);

}  // namespace utf8
