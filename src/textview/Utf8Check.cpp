#include "textview/Utf8Check.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// The length of the run of ASCII bytes at the start of data, eight at a time.
std::size_t AsciiRun(const unsigned char* data, std::size_t size) {
  std::size_t pos = 0;
  for (; pos + 8 <= size; pos += 8) {
    std::uint64_t word;
    std::memcpy(&word, data + pos, sizeof word);
    if (word & 0x8080808080808080ull) break;
  }
  while (pos < size && data[pos] < 0x80) ++pos;
  return pos;
}

// The length of the sequence that a lead byte starts; 0 for a byte that starts none.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

void TUtf8Check::Feed(std::string_view bytes) {
  if (valid_ && pendingLength_ > 0) bytes = CompletePending(bytes);
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t pos = 0;
  while (valid_ && pos < bytes.size()) {
    pos += AsciiRun(data + pos, bytes.size() - pos);
    if (pos == bytes.size()) break;
    const std::size_t length = SequenceLength(data[pos]);
    if (length > 0 && pos + length > bytes.size()) {
      pendingLength_ = bytes.size() - pos;
      std::memcpy(pending_, data + pos, pendingLength_);
      return;
    }
    CheckSequence(data + pos, length);
    pos += length;
  }
}

std::string_view TUtf8Check::CompletePending(std::string_view bytes) {
  const std::size_t wanted = SequenceLength(pending_[0]);
  const std::size_t taken = std::min(wanted - pendingLength_, bytes.size());
  std::memcpy(pending_ + pendingLength_, bytes.data(), taken);
  pendingLength_ += taken;
  if (pendingLength_ == wanted) {
    CheckSequence(pending_, wanted);
    pendingLength_ = 0;
  }
  return bytes.substr(taken);
}

void TUtf8Check::CheckSequence(const unsigned char* data, std::size_t length) {
  utf8proc_int32_t ch;
  const auto expected = static_cast<utf8proc_ssize_t>(length);
  valid_ = length > 0 && utf8proc_iterate(data, expected, &ch) == expected;
  multiByte_ = true;
}
