// Finding line ends in blocks of text read one after another: a line ends at CR, at LF
// or at the pair CR LF, and Ctrl-Z ends the text. Line ends are found 64 bytes at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace textview {

inline constexpr char kCarriageReturn = 0x0D;
inline constexpr char kLineFeed = 0x0A;
inline constexpr char kEndOfText = 0x1A;

// The bytes of up to 64 bytes that are CR, LF and Ctrl-Z, one bit each (bit 0 the first).
struct TEndMasks {
  std::uint64_t cr = 0, lf = 0, z = 0;
};

namespace line_scanner_detail {

#if defined(__SSE2__)
inline std::uint64_t Matches(const __m128i (&v)[4], char byte) {
  const __m128i b = _mm_set1_epi8(byte);
  std::uint64_t mask = 0;
  for (int i = 0; i < 4; ++i)
    mask |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v[i], b)))) << (16 * i);
  return mask;
}

inline bool AnyByte(const __m128i (&v)[4], char byte, char other) {
  const __m128i b = _mm_set1_epi8(byte), o = _mm_set1_epi8(other);
  __m128i any = _mm_setzero_si128();
  for (int i = 0; i < 4; ++i) any = _mm_or_si128(any, _mm_or_si128(_mm_cmpeq_epi8(v[i], b), _mm_cmpeq_epi8(v[i], o)));
  return _mm_movemask_epi8(any) != 0;
}
#endif

}  // namespace line_scanner_detail

inline TEndMasks FindEndBytes(const char* data, std::size_t count) {
  TEndMasks m;
#if defined(__SSE2__)
  alignas(16) char padded[64];
  const char* bytes = data;
  if (count < 64) {
    std::memset(padded, 0, sizeof padded);
    std::memcpy(padded, data, count);
    bytes = padded;
  }
  __m128i v[4];
  for (int i = 0; i < 4; ++i) v[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * i));
  using namespace line_scanner_detail;
  m.lf = Matches(v, kLineFeed);
  if (AnyByte(v, kCarriageReturn, kEndOfText)) {
    m.cr = Matches(v, kCarriageReturn);
    m.z = Matches(v, kEndOfText);
  }
#else
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint64_t bit = 1ull << i;
    if (data[i] == kCarriageReturn) m.cr |= bit;
    if (data[i] == kLineFeed) m.lf |= bit;
    if (data[i] == kEndOfText) m.z |= bit;
  }
#endif
  return m;
}

// Where the first line ends in `bytes` (its first CR, LF or Ctrl-Z), or bytes.size().
inline std::size_t FirstLineEnd(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size(); at += 64) {
    const TEndMasks m = FindEndBytes(bytes.data() + at, bytes.size() - at < 64 ? bytes.size() - at : 64);
    if (const std::uint64_t ends = m.cr | m.lf | m.z) return at + static_cast<std::size_t>(__builtin_ctzll(ends));
  }
  return bytes.size();
}

// A quiet run: whole 64-byte pieces that need no call per line, because their line ends
// are LFs, CRs or CR LF pairs within the piece, they hold no Ctrl-Z, and their lines stay
// within the limits.
struct TQuietLimits {
  std::uint64_t longestLine = 0;  // the most bytes a line may have
  std::uint64_t endsBefore = 0;  // the line ends counted stay below this
  std::uint64_t nextBefore = 0;  // and so does the offset of the line after the last one
};

struct TQuietRun {
  std::size_t bytes = 0;  // the pieces taken
  std::uint64_t ends = 0;  // the line ends in them
  std::uint64_t next = 0;  // the offset of the line after the last of them, when ends > 0
};

// The quiet run from `data`, at offset `offset` of the text, with the current line
// starting at `lineStart` and `ends` line ends counted; it takes whole pieces of `count`
// bytes only. The widest vectors the processor has are used.
TQuietRun ScanQuietPieces(const char* data, std::size_t count, std::uint64_t offset, std::uint64_t lineStart,
                          std::uint64_t ends, const TQuietLimits& limits);

namespace line_scanner_detail {
// Each form on its own, to compare them; the AVX2 one only where the processor has it.
TQuietRun ScanQuietSse2(const char* data, std::size_t count, std::uint64_t offset, std::uint64_t lineStart,
                        std::uint64_t ends, const TQuietLimits& limits);
TQuietRun ScanQuietAvx2(const char* data, std::size_t count, std::uint64_t offset, std::uint64_t lineStart,
                        std::uint64_t ends, const TQuietLimits& limits);
bool HasAvx2();
}  // namespace line_scanner_detail

// Where the text stands after the blocks fed so far.
class TLineScanner {
 public:
  // Scans `block`, the bytes from Offset() on, calling onLine(number, start, end, next)
  // for each line that ends in it (end is its line end's offset, next the offset of the
  // line after it); onLine answers false to
  // stop right after that line. Answers the bytes taken: fewer than the block's at a
  // Ctrl-Z, after a stop, or when its last byte is a CR (its line end waits for the
  // byte after it: feed that CR again with what follows).
  template <class OnLine>
  std::size_t Feed(std::string_view block, OnLine&& onLine) {
    return Feed(block, onLine, [] { return TQuietLimits{}; });
  }
  // As above; the lines of quiet runs within limits() are counted without onLine.
  template <class OnLine, class Limits>
  std::size_t Feed(std::string_view block, OnLine&& onLine, Limits&& limits);

  // Starts at a line's beginning: that line's number and offset.
  void Restart(std::uint64_t line, std::uint64_t offset) {
    lines_ = line;
    offset_ = lineStart_ = offset;
    ended_ = pendingCr_ = false;
  }

  std::uint64_t Offset() const { return offset_; }
  std::uint64_t LineStart() const { return lineStart_; }
  // Line ends found (the number of the line now being read).
  std::uint64_t LineEnds() const { return lines_; }
  bool Ended() const { return ended_; }
  // Lines so far: those ended, and one more when bytes follow the last line end.
  std::uint64_t Lines() const { return lines_ + (offset_ > lineStart_ || pendingCr_ ? 1 : 0); }

 private:
  std::uint64_t offset_ = 0;
  std::uint64_t lineStart_ = 0;
  std::uint64_t lines_ = 0;
  bool ended_ = false;
  bool pendingCr_ = false;  // a CR was left for the next block
};

template <class OnLine, class Limits>
std::size_t TLineScanner::Feed(std::string_view block, OnLine&& onLine, Limits&& limits) {
  if (ended_) return 0;
  pendingCr_ = false;
  const std::uint64_t base = offset_;
  std::uint64_t carry = 0;  // the piece before ended in a CR: an LF first is its
  for (std::size_t at = 0; at < block.size(); at += 64) {
    // Tried only where the limits leave room for a line end.
    if (const TQuietLimits quiet = limits(); carry == 0 && block.size() - at >= 64 && quiet.endsBefore > lines_ + 1) {
      const TQuietRun run = ScanQuietPieces(block.data() + at, block.size() - at, base + at, lineStart_, lines_, quiet);
      if (run.ends > 0) {
        lines_ += run.ends;
        lineStart_ = run.next;
      }
      at += run.bytes;
      if (at == block.size()) break;
    }
    const std::size_t count = block.size() - at < 64 ? block.size() - at : 64;
    const TEndMasks m = FindEndBytes(block.data() + at, count);
    if ((m.cr | m.lf | m.z) == 0) {
      carry = 0;
      continue;
    }
    std::uint64_t valid = ~0ull;
    if (m.z) valid = (m.z & -m.z) - 1;  // the bytes before the first Ctrl-Z
    std::uint64_t ends = (m.cr | (m.lf & ~((m.cr << 1) | carry))) & valid;
    carry = m.cr >> 63;
    while (ends) {
      const unsigned bit = static_cast<unsigned>(__builtin_ctzll(ends));
      ends &= ends - 1;
      const std::size_t pos = at + bit;
      std::size_t next = pos + 1;
      if ((m.cr >> bit) & 1) {
        if (next == block.size()) {
          offset_ = base + pos;
          pendingCr_ = true;
          return pos;
        }
        if (block[next] == kLineFeed) ++next;
      }
      const bool more = onLine(lines_, lineStart_, base + pos, base + next);
      ++lines_;
      lineStart_ = base + next;
      if (!more) {
        offset_ = lineStart_;
        return next;
      }
    }
    if (m.z) {
      const std::size_t pos = at + static_cast<std::size_t>(__builtin_ctzll(m.z));
      offset_ = base + pos;
      ended_ = true;
      return pos;
    }
  }
  offset_ = base + block.size();
  return block.size();
}

}  // namespace textview
