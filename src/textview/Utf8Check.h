// Whether a text file is UTF-8 text: its bytes, fed piece by piece as they are read, are
// valid UTF-8 and hold at least one multi-byte sequence. A sequence may be cut between
// two pieces.
#pragma once

#include <cstddef>
#include <string_view>

// The bytes of text that continue a UTF-8 sequence (10xxxxxx): in valid UTF-8, its
// length less these is its number of characters.
namespace textview {

std::size_t CountContinuationBytes(std::string_view text);
// The characters of valid UTF-8 text.
inline std::size_t CountUtf8Characters(std::string_view text) { return text.size() - CountContinuationBytes(text); }

class TUtf8Check {
 public:
  void Feed(std::string_view bytes);
  // After the last piece.
  bool IsUtf8Text() const { return valid_ && multiByte_ && pendingLength_ == 0; }
  // Whether the bytes so far are UTF-8 text, a sequence cut by their end aside.
  bool StartsUtf8Text() const { return valid_ && multiByte_; }
  // False once a byte was found that no UTF-8 text holds.
  bool MayBeUtf8Text() const { return valid_; }

 private:
  // Completes a sequence cut by the end of the last piece; the rest of bytes.
  std::string_view CompletePending(std::string_view bytes);

  bool valid_ = true;
  bool multiByte_ = false;
  unsigned char pending_[4] = {};
  std::size_t pendingLength_ = 0;
};

}  // namespace textview
