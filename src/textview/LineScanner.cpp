#include "textview/LineScanner.h"

#if defined(__x86_64__)
#include <immintrin.h>
// The C library's own findings; clang cannot read that header as C++.
#if !defined(__clang__) && __has_include(<sys/platform/x86.h>)
#include <sys/platform/x86.h>
#define VELUTIX_LIBC_CPU_FEATURES 1
#endif
#endif

namespace textview {
namespace line_scanner_detail {
namespace {

// Whether a line between the first and the last line end of a piece (bits first and
// last of endBytes, its CRs and LFs) has more than `longest` bytes: a run of more than
// that many bytes that end no line. Each step ANDs the run marks with themselves moved
// by the length they already cover, so that the length doubles.
inline bool LongerLineWithin(std::uint64_t endBytes, unsigned first, unsigned last, std::uint64_t longest) {
  // Lines between the two ends have fewer bytes than lie between them (most pieces).
  if (last - first <= longest + 1) return false;
  std::uint64_t run = ~endBytes & (~0ull >> (63 - last)) & (~0ull << first);
  const std::uint64_t length = longest + 1;
  std::uint64_t covered = 1;
  for (; covered * 2 <= length; covered *= 2) run &= run >> covered;
  run &= run >> (length - covered);
  return run != 0;
}

// The quiet pieces of data, their end bytes found by masks(piece). Inlined into each
// caller, so that it runs with the caller's instructions.
template <class Masks>
[[gnu::always_inline]] inline TQuietRun ScanPieces(const char* data, std::size_t count, std::uint64_t offset,
                                                   std::uint64_t lineStart, std::uint64_t ends,
                                                   const TQuietLimits& limits, Masks masks) {
  TQuietRun run;
  // Lines between two line ends of a piece have at most 62 bytes.
  const bool innerLinesChecked = limits.longestLine < 62;
  for (std::size_t at = 0; at + 64 <= count; at += 64) {
    const TEndMasks m = masks(data + at);
    // A CR as the last byte may pair with an LF in the next piece.
    if ((m.z | (m.cr >> 63)) != 0) break;
    const std::uint64_t endBits = m.cr | (m.lf & ~(m.cr << 1));
    if (endBits != 0) {
      const unsigned firstBit = static_cast<unsigned>(__builtin_ctzll(endBits));
      const std::uint64_t first = offset + at + firstBit;
      const unsigned last = 63 - static_cast<unsigned>(__builtin_clzll(endBits));
      if (innerLinesChecked && LongerLineWithin(m.cr | m.lf, firstBit, last, limits.longestLine)) break;
      // A CR that is last is never bit 63 here: the LF after it is in this piece.
      const std::uint64_t pairedLf = (m.cr >> last) & 1 ? (m.lf >> (last + 1)) & 1 : 0;
      const std::uint64_t next = offset + at + last + 1 + pairedLf;
      const auto found = static_cast<std::uint64_t>(__builtin_popcountll(endBits));
      if (first - lineStart > limits.longestLine || ends + found >= limits.endsBefore || next >= limits.nextBefore)
        break;
      ends += found;
      lineStart = next;
      run.ends += found;
      run.next = next;
    }
    run.bytes = at + 64;
  }
  return run;
}

#if defined(__x86_64__)
struct Avx2Masks {
  [[gnu::target("avx2")]] static std::uint64_t Matches(__m256i low, __m256i high, char byte) {
    const __m256i b = _mm256_set1_epi8(byte);
    const auto lowBits = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, b)));
    const auto highBits = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, b)));
    return lowBits | static_cast<std::uint64_t>(highBits) << 32;
  }
  // CRs and Ctrl-Zs are rare: one test for both, their masks only when there are some.
  [[gnu::target("avx2")]] TEndMasks operator()(const char* piece) const {
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(piece));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(piece + 32));
    TEndMasks m;
    m.lf = Matches(low, high, kLineFeed);
    const __m256i cr = _mm256_set1_epi8(kCarriageReturn), z = _mm256_set1_epi8(kEndOfText);
    const __m256i either = _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(low, cr), _mm256_cmpeq_epi8(low, z)),
                                           _mm256_or_si256(_mm256_cmpeq_epi8(high, cr), _mm256_cmpeq_epi8(high, z)));
    if (!_mm256_testz_si256(either, either)) {
      m.cr = Matches(low, high, kCarriageReturn);
      m.z = Matches(low, high, kEndOfText);
    }
    return m;
  }
};
#endif

}  // namespace

TQuietRun ScanQuietSse2(const char* data, std::size_t count, std::uint64_t offset, std::uint64_t lineStart,
                        std::uint64_t ends, const TQuietLimits& limits) {
  return ScanPieces(data, count, offset, lineStart, ends, limits,
                    [](const char* piece) { return FindEndBytes(piece, 64); });
}

#if defined(__x86_64__)
[[gnu::target("avx2,popcnt"), gnu::flatten]] TQuietRun ScanQuietAvx2(const char* data, std::size_t count,
                                                                       std::uint64_t offset, std::uint64_t lineStart,
                                                                       std::uint64_t ends, const TQuietLimits& limits) {
  return ScanPieces(data, count, offset, lineStart, ends, limits, Avx2Masks{});
}

// The C library looked at the processor when the program started; asking it again
// (__builtin_cpu_supports) costs a tenth of a millisecond in a virtual machine.
bool HasAvx2() {
#if defined(VELUTIX_LIBC_CPU_FEATURES)
  return CPU_FEATURE_ACTIVE(AVX2) && CPU_FEATURE_ACTIVE(POPCNT);
#else
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
#endif
}
#else
TQuietRun ScanQuietAvx2(const char* data, std::size_t count, std::uint64_t offset, std::uint64_t lineStart,
                        std::uint64_t ends, const TQuietLimits& limits) {
  return ScanQuietSse2(data, count, offset, lineStart, ends, limits);
}

bool HasAvx2() { return false; }
#endif

}  // namespace line_scanner_detail

TQuietRun ScanQuietPieces(const char* data, std::size_t count, std::uint64_t offset, std::uint64_t lineStart,
                          std::uint64_t ends, const TQuietLimits& limits) {
  using namespace line_scanner_detail;
  return HasAvx2() ? ScanQuietAvx2(data, count, offset, lineStart, ends, limits)
                   : ScanQuietSse2(data, count, offset, lineStart, ends, limits);
}

}  // namespace textview
