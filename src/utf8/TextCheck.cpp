#include "utf8/TextCheck.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "utf8/ByteWords.h"
#include "utf8/Sequence.h"

namespace utf8 {
namespace {

using byte_words::kHighBits;
using byte_words::kOnes;

// Past plain ASCII from pos on, 64 bytes at a time.
std::size_t SkipAscii(const char* data, std::size_t size, std::size_t pos) {
  for (; pos + 64 <= size; pos += 64) {
#if defined(__SSE2__)
    const auto* v = reinterpret_cast<const __m128i*>(data + pos);
    const __m128i any = _mm_or_si128(_mm_or_si128(_mm_loadu_si128(v), _mm_loadu_si128(v + 1)),
                                     _mm_or_si128(_mm_loadu_si128(v + 2), _mm_loadu_si128(v + 3)));
    if (_mm_movemask_epi8(any) != 0) break;
#else
    std::uint64_t words[8];
    std::memcpy(words, data + pos, sizeof words);
    std::uint64_t any = 0;
    for (const std::uint64_t word : words) any |= word;
    if ((any & kHighBits) != 0) break;
#endif
  }
  return pos;
}

// Words of eight bytes checked at once while they hold nothing but ASCII and two-byte
// sequences (Latin letters, umlauts). A sequence may run from one word into the next.
struct TwoByteText {
  bool multiByte = false;

  // From pos on, as far as the words are such text; the position reached, which is
  // never inside a sequence.
  std::size_t Check(const char* data, std::size_t size, std::size_t pos) {
    std::uint64_t carry = 0;  // the last word's last byte started a sequence
    for (; pos + 8 <= size; pos += 8) {
      if (carry == 0) {
        pos = SkipAscii(data, size, pos);
        if (pos + 8 > size) break;
      }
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

}  // namespace

std::size_t CountContinuationBytes(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); pos += 8) {
    count += byte_words::CountMarks(byte_words::ContinuationBytes(byte_words::Load(text.data() + pos, text.size() - pos)));
  }
  return count;
}

bool IsAscii(std::string_view text) {
  const std::size_t pos = SkipAscii(text.data(), text.size(), 0);
  return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(pos), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

void TextCheck::Feed(std::string_view bytes) {
  if (valid_ && pendingLength_ > 0) bytes = CompletePending(bytes);
  const std::size_t size = bytes.size();
  std::size_t pos = 0;
  TwoByteText words;
  while (valid_ && pos < size) {
    pos = words.Check(bytes.data(), size, pos);
    if (pos == size) break;
    const std::size_t length = SequenceLength(static_cast<unsigned char>(bytes[pos]));
    if (length == 1) {
      ++pos;
      continue;
    }
    if (length > 0 && pos + length > size) {
      valid_ = IsUnfinishedSequence(bytes.substr(pos));
      pendingLength_ = size - pos;
      std::memcpy(pending_, bytes.data() + pos, pendingLength_);
      return;
    }
    valid_ = length > 0 && ValidSequenceLength(bytes, pos) == length;
    multiByte_ = true;
    pos += length;
  }
  multiByte_ = multiByte_ || words.multiByte;
}

std::string_view TextCheck::CompletePending(std::string_view bytes) {
  const std::size_t wanted = SequenceLength(static_cast<unsigned char>(pending_[0]));
  const std::size_t taken = std::min(wanted - pendingLength_, bytes.size());
  std::memcpy(pending_ + pendingLength_, bytes.data(), taken);
  pendingLength_ += taken;
  const std::string_view begun(pending_, pendingLength_);
  if (pendingLength_ < wanted) {
    valid_ = IsUnfinishedSequence(begun);
  } else {
    valid_ = ValidSequenceLength(begun, 0) == wanted;
    multiByte_ = true;
    pendingLength_ = 0;
  }
  return bytes.substr(taken);
}

}  // namespace utf8
