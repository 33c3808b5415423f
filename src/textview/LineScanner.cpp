#include "textview/LineScanner.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace textview {

namespace {

#if defined(__SSE2__)
std::uint64_t Matches(const __m128i (&v)[4], char byte) {
  const __m128i b = _mm_set1_epi8(byte);
  std::uint64_t mask = 0;
  for (int i = 0; i < 4; ++i)
    mask |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v[i], b)))) << (16 * i);
  return mask;
}

bool AnyByte(const __m128i (&v)[4], char byte) {
  const __m128i b = _mm_set1_epi8(byte);
  const __m128i any = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v[0], b), _mm_cmpeq_epi8(v[1], b)),
                                   _mm_or_si128(_mm_cmpeq_epi8(v[2], b), _mm_cmpeq_epi8(v[3], b)));
  return _mm_movemask_epi8(any) != 0;
}
#endif

}  // namespace

TEndMasks FindEndBytes(const char* data, std::size_t count) {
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
  m.cr = Matches(v, kCarriageReturn);
  m.lf = Matches(v, kLineFeed);
  if (AnyByte(v, kEndOfText)) m.z = Matches(v, kEndOfText);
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

}  // namespace textview
