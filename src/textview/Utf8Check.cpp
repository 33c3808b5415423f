#include "textview/Utf8Check.h"

#include "textview/ByteWords.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace textview {

namespace {

using namespace byte_words;

// Words of eight bytes checked at once while they hold nothing but ASCII and two-byte
// sequences (Latin letters, umlauts). A sequence may run from one word into the next.
struct TwoByteText {
  bool multiByte = false;

  // From pos on, as far as the words are such text; the position reached, which is
  // never inside a sequence.
  std::size_t Check(const unsigned char* data, std::size_t size, std::size_t pos) {
    std::uint64_t carry = 0;  // the last word's last byte started a sequence
    for (; pos + 8 <= size; pos += 8) {
      std::uint64_t word;
      std::memcpy(&word, data + pos, sizeof word);
      const std::uint64_t high = word & kHighBits;
      if ((high | carry) == 0) continue;
      const std::uint64_t second = (word << 1) & kHighBits, third = (word << 2) & kHighBits;
      const std::uint64_t continuation = high & ~second;  // 10xxxxxx
      const std::uint64_t lead = high & second & ~third;  // 110xxxxx
      const std::uint64_t longer = high & second & third;  // 111xxxxx: three or four bytes
      // A lead needs one of the bits 4 to 1 (C0 and C1 start overlong forms); adding 7Fh
      // to them sets a byte's high bit exactly when one is there, with no carry between bytes.
      const std::uint64_t payload = ((word & (kOnes * 0x1E)) + kOnes * 0x7F) & kHighBits;
      if ((longer | (lead & ~payload)) != 0 || continuation != ((lead << 8) | carry)) break;
      multiByte = true;
      carry = lead >> 56 & 0x80;
    }
    return carry ? pos - 1 : pos;
  }
};

bool Continues(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the sequence that a lead byte starts; 0 for a byte that starts none.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// The range the second byte of a sequence must lie in: narrower after E0, ED, F0 and F4,
// which is what keeps out overlong forms, surrogates and code points past U+10FFFF.
bool SecondByteFits(unsigned char lead, unsigned char second) {
  switch (lead) {
    case 0xE0: return second >= 0xA0 && second <= 0xBF;
    case 0xED: return second >= 0x80 && second <= 0x9F;
    case 0xF0: return second >= 0x90 && second <= 0xBF;
    case 0xF4: return second >= 0x80 && second <= 0x8F;
    default: return Continues(second);
  }
}

// A multi-byte sequence of the given length (as its lead byte says) is there whole.
bool SequenceValid(const unsigned char* data, std::size_t length) {
  switch (length) {
    case 2: return Continues(data[1]);
    case 3: return SecondByteFits(data[0], data[1]) && Continues(data[2]);
    case 4: return SecondByteFits(data[0], data[1]) && Continues(data[2]) && Continues(data[3]);
    default: return false;
  }
}

}  // namespace

std::size_t CountContinuationBytes(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); pos += 8)
    count += CountMarks(ContinuationBytes(Load(text.data() + pos, text.size() - pos)));
  return count;
}

void TUtf8Check::Feed(std::string_view bytes) {
  if (valid_ && pendingLength_ > 0) bytes = CompletePending(bytes);
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  std::size_t pos = 0;
  TwoByteText words;
  while (valid_ && pos < size) {
    pos = words.Check(data, size, pos);
    if (pos == size) break;
    if (data[pos] < 0x80) {
      ++pos;
    } else {
      const std::size_t length = SequenceLength(data[pos]);
      if (length > 0 && pos + length > size) {
        pendingLength_ = size - pos;
        std::memcpy(pending_, data + pos, pendingLength_);
        return;
      }
      valid_ = SequenceValid(data + pos, length);
      multiByte_ = true;
      pos += length;
    }
  }
  multiByte_ = multiByte_ || words.multiByte;
}

std::string_view TUtf8Check::CompletePending(std::string_view bytes) {
  const std::size_t wanted = SequenceLength(pending_[0]);
  const std::size_t taken = std::min(wanted - pendingLength_, bytes.size());
  std::memcpy(pending_ + pendingLength_, bytes.data(), taken);
  pendingLength_ += taken;
  if (pendingLength_ == wanted) {
    valid_ = SequenceValid(pending_, wanted);
    multiByte_ = true;
    pendingLength_ = 0;
  }
  return bytes.substr(taken);
}

}  // namespace textview
