// Whether a file is UTF-8 text: its bytes, fed piece by piece as they are read, are valid
// UTF-8 and hold at least one multi-byte sequence. A sequence may be cut between two
// pieces.
#pragma once

#include <cstddef>
#include <string_view>

namespace utf8 {

// The bytes of text that continue a sequence (10xxxxxx): in valid UTF-8, its length less
// these is its number of characters.
[[nodiscard]] std::size_t CountContinuationBytes(std::string_view text);
// Whether the text is ASCII alone (no byte from 80h on).
[[nodiscard]] bool IsAscii(std::string_view text);

// The characters of valid UTF-8 text, counted eight bytes at a time.
[[nodiscard]] inline std::size_t CountValidCharacters(std::string_view text) { return text.size() - CountContinuationBytes(text); }

class TextCheck {
 public:
  void Feed(std::string_view bytes);
  // After the last piece.
  [[nodiscard]] bool IsUtf8Text() const { return valid_ && multiByte_ && pendingLength_ == 0; }
  // Whether the bytes so far are UTF-8 text, a sequence cut by their end aside.
  [[nodiscard]] bool StartsUtf8Text() const { return valid_ && multiByte_; }
  // False once a byte was found that no UTF-8 text holds.
  [[nodiscard]] bool MayBeUtf8Text() const { return valid_; }

 private:
  // Completes a sequence cut by the end of the last piece; the rest of bytes.
  [[nodiscard]] std::string_view CompletePending(std::string_view bytes);

  bool valid_ = true;
  bool multiByte_ = false;
  char pending_[4] = {};
  std::size_t pendingLength_ = 0;
};

}  // namespace utf8
