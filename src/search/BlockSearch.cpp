#include "search/BlockSearch.h"

#include <string.h>

#include <algorithm>
#include <array>
#include <bit>
#include <memory>
#include <string_view>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace search {
namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

bool IsAsciiLetter(unsigned char b) { return FoldAscii(b) >= 'a' && FoldAscii(b) <= 'z'; }

// How rarely a byte stands in text and programs: the higher, the fewer candidates a
// prefilter on it lets through.
constexpr std::array<int, 256> kRarity = [] {
  std::array<int, 256> rarity{};
  rarity.fill(60);
  constexpr std::string_view kLetters = "etaoinsrhldcumfpgwybvkxjqz";
  for (std::size_t i = 0; i < kLetters.size(); ++i) {
    rarity[static_cast<unsigned char>(kLetters[i])] = static_cast<int>(i) + 4;
    rarity[static_cast<unsigned char>(kLetters[i] - 'a' + 'A')] = static_cast<int>(i) + 20;
  }
  for (int digit = '0'; digit <= '9'; ++digit) rarity[digit] = 30;
  for (const unsigned char common : {' ', '\0', '\n', '\xFF', '\t', '\r', '.', ',', '\xC3'}) rarity[common] = 0;
  return rarity;
}();

// One form of the pattern in a block of bytes: a prefilter on two of its bytes (either
// case of a letter without case, any byte the mask allows) and the comparison of every
// candidate.
class FormScanner {
 public:
  FormScanner(std::string_view form, std::string_view mask, bool ignoreCase) : value_(form), mask_(form.size(), '\0') {
    for (std::size_t i = 0; i < form.size(); ++i) {
      const auto b = static_cast<unsigned char>(form[i]);
      unsigned char bits = i < mask.size() ? static_cast<unsigned char>(mask[i]) : 0;
      if (ignoreCase && IsAsciiLetter(b)) bits |= 0x20;
      mask_[i] = static_cast<char>(bits);
      value_[i] = static_cast<char>(b | bits);
      exact_ = exact_ && bits == 0;
    }
    first_ = RarestPosition(kNone);
    second_ = value_.size() > 1 ? RarestPosition(first_) : first_;
  }

  std::size_t Length() const { return value_.size(); }

  // The first start in [first, last] (or with `backwards` the last) where the form
  // stands and `accept` agrees; kNone when there is none. hay holds the bytes of every
  // start in the range whole.
  template <typename Accept>
  std::size_t Find(const unsigned char* hay, std::size_t first, std::size_t last, bool backwards,
                   const Accept& accept) const {
    if (exact_ && !backwards) return FindWithMemmem(hay, first, last, accept);
    return backwards ? FindBackward(hay, first, last, accept) : FindForward(hay, first, last, accept);
  }

 private:
  // The byte of the form that the fewest places hold, other than at `besides`.
  std::size_t RarestPosition(std::size_t besides) const {
    std::size_t best = kNone;
    for (std::size_t i = 0; i < value_.size(); ++i) {
      if (i == besides) continue;
      if (best == kNone || Rarity(i) > Rarity(best)) best = i;
    }
    return best;
  }
  // Each bit that may differ, beyond a letter's case, doubles the bytes that pass.
  int Rarity(std::size_t i) const {
    const auto b = static_cast<unsigned char>(value_[i]);
    const auto bits = static_cast<unsigned char>(mask_[i]);
    const int looser = std::popcount(static_cast<unsigned>(bits & ~(IsAsciiLetter(b) ? 0x20 : 0x00)));
    return kRarity[b] + (bits == 0 && !IsAsciiLetter(b) ? 2 : 0) - 8 * looser;
  }
  unsigned char MaskAt(std::size_t i) const { return static_cast<unsigned char>(mask_[i]); }
  bool ByteStands(unsigned char b, std::size_t i) const {
    return (b | MaskAt(i)) == static_cast<unsigned char>(value_[i]);
  }
  bool MayStartAt(const unsigned char* at) const { return ByteStands(at[first_], first_) && ByteStands(at[second_], second_); }
  bool StandsAt(const unsigned char* at) const {
    if (exact_) return memcmp(at, value_.data(), value_.size()) == 0;
    for (std::size_t i = 0; i < value_.size(); ++i)
      if (!ByteStands(at[i], i)) return false;
    return true;
  }
  template <typename Accept>
  bool Candidate(const unsigned char* hay, std::size_t start, const Accept& accept) const {
    return StandsAt(hay + start) && accept(start);
  }

  template <typename Accept>
  std::size_t FindWithMemmem(const unsigned char* hay, std::size_t first, std::size_t last,
                             const Accept& accept) const {
    while (first <= last) {
      const void* at = memmem(hay + first, last - first + value_.size(), value_.data(), value_.size());
      if (!at) return kNone;
      const auto start = static_cast<std::size_t>(static_cast<const unsigned char*>(at) - hay);
      if (accept(start)) return start;
      first = start + 1;
    }
    return kNone;
  }

#ifdef __SSE2__
  static constexpr std::size_t kLanes = 16;
  // Bit k set where start `start` + k passes the prefilter.
  unsigned Prefiltered(const unsigned char* hay, std::size_t start) const {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(hay + start + first_));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(hay + start + second_));
    const __m128i matchA = _mm_cmpeq_epi8(_mm_or_si128(a, _mm_set1_epi8(static_cast<char>(MaskAt(first_)))),
                                          _mm_set1_epi8(value_[first_]));
    const __m128i matchB = _mm_cmpeq_epi8(_mm_or_si128(b, _mm_set1_epi8(static_cast<char>(MaskAt(second_)))),
                                          _mm_set1_epi8(value_[second_]));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(matchA, matchB)));
  }
#endif

  template <typename Accept>
  std::size_t FindForward(const unsigned char* hay, std::size_t first, std::size_t last, const Accept& accept) const {
    std::size_t start = first;
#ifdef __SSE2__
    for (; start <= last && last - start + 1 >= kLanes; start += kLanes) {
      for (unsigned mask = Prefiltered(hay, start); mask != 0; mask &= mask - 1) {
        const std::size_t at = start + static_cast<std::size_t>(__builtin_ctz(mask));
        if (Candidate(hay, at, accept)) return at;
      }
    }
#endif
    for (; start <= last; ++start)
      if (MayStartAt(hay + start) && Candidate(hay, start, accept)) return start;
    return kNone;
  }

  template <typename Accept>
  std::size_t FindBackward(const unsigned char* hay, std::size_t first, std::size_t last, const Accept& accept) const {
    std::size_t past = last + 1;  // one beyond the highest start left
#ifdef __SSE2__
    for (; past - first >= kLanes; past -= kLanes) {
      const std::size_t start = past - kLanes;
      for (unsigned mask = Prefiltered(hay, start); mask != 0;) {
        const int bit = 31 - __builtin_clz(mask);
        if (Candidate(hay, start + static_cast<std::size_t>(bit), accept)) return start + static_cast<std::size_t>(bit);
        mask &= ~(1u << bit);
      }
    }
#endif
    for (; past > first; --past)
      if (MayStartAt(hay + past - 1) && Candidate(hay, past - 1, accept)) return past - 1;
    return kNone;
  }

  std::string value_;  // each byte with the bits of its mask set
  std::string mask_;   // the bits in which a byte standing there may differ
  bool exact_ = true;  // no mask bits: compared byte for byte
  std::size_t first_ = 0, second_ = 0;  // the positions the prefilter looks at
};

// The starts [lo, hi) of one block, in the order of the search.
class BlockOrder {
 public:
  BlockOrder(std::uint64_t begin, std::uint64_t startsEnd, std::uint64_t blockStarts, bool backwards)
      : begin_(begin), startsEnd_(startsEnd), blockStarts_(blockStarts), backwards_(backwards),
        next_(backwards ? startsEnd : begin) {}
  bool Next(std::uint64_t& lo, std::uint64_t& hi) {
    if (backwards_) {
      if (next_ <= begin_) return false;
      hi = next_;
      lo = hi - begin_ > blockStarts_ ? hi - blockStarts_ : begin_;
      next_ = lo;
    } else {
      if (next_ >= startsEnd_) return false;
      lo = next_;
      hi = std::min(startsEnd_, lo + blockStarts_);
      next_ = hi;
    }
    return true;
  }

 private:
  std::uint64_t begin_, startsEnd_, blockStarts_;
  bool backwards_;
  std::uint64_t next_;
};

// The match standing first in the order of the search among the block's `got` bytes,
// starting at positions below `starts`; its position is kNone for none.
struct BlockMatch {
  std::size_t at = kNone;
  std::size_t length = 0;
};

template <typename Accept>
BlockMatch NearestInBlock(const std::vector<FormScanner>& scanners, const unsigned char* block, std::size_t got,
                          std::size_t starts, bool backwards, const Accept& accept) {
  BlockMatch best;
  for (const FormScanner& scanner : scanners) {
    if (scanner.Length() > got) continue;
    std::size_t first = 0;
    std::size_t last = std::min(starts - 1, got - scanner.Length());
    if (best.at != kNone) {
      // Only a form standing strictly nearer can do better.
      if (backwards) first = best.at + 1;
      else if (best.at == 0) continue;
      else last = std::min(last, best.at - 1);
    }
    if (first > last) continue;
    if (const std::size_t at = scanner.Find(block, first, last, backwards, accept); at != kNone)
      best = {at, scanner.Length()};
  }
  return best;
}

}  // namespace

TBlockSearchResult FindInBlocks(const BlockReader& read, std::uint64_t begin, std::uint64_t end,
                                const TBytePattern& pattern, bool backwards, const CandidateCheck& check,
                                const SearchProgress& progress) {
  std::vector<FormScanner> scanners;
  std::size_t shortest = kNone, longest = 0;
  for (std::size_t i = 0; i < pattern.forms.size(); ++i) {
    const std::string& form = pattern.forms[i];
    if (form.empty()) continue;
    scanners.emplace_back(form, i < pattern.masks.size() ? pattern.masks[i] : std::string_view(), pattern.ignoreAsciiCase);
    shortest = std::min(shortest, form.size());
    longest = std::max(longest, form.size());
  }
  if (scanners.empty() || end <= begin || end - begin < shortest) return {};
  const std::uint64_t startsEnd = end - shortest + 1;  // past the last place any form can start
  const std::uint64_t blockStarts = std::min<std::uint64_t>(kSearchBlockBytes, startsEnd - begin);
  const auto buffer = std::make_unique_for_overwrite<unsigned char[]>(blockStarts + longest - 1);
  BlockOrder order(begin, startsEnd, blockStarts, backwards);
  std::uint64_t done = 0, told = 0;
  for (std::uint64_t lo = 0, hi = 0; order.Next(lo, hi);) {
    const std::size_t wanted = static_cast<std::size_t>(std::min(end, hi - 1 + longest) - lo);
    const std::size_t got = std::min(wanted, read(lo, {reinterpret_cast<char*>(buffer.get()), wanted}));
    const auto accept = [&](std::size_t start) { return !check || check(lo + start); };
    const BlockMatch best =
        NearestInBlock(scanners, buffer.get(), got, static_cast<std::size_t>(hi - lo), backwards, accept);
    if (best.at != kNone) return {TBlockSearchResult::End::found, lo + best.at, best.length};
    if (got < wanted && !backwards) return {};
    done += hi - lo;
    if (progress && done - told >= kSearchProgressBytes) {
      told = done;
      if (!progress(done, startsEnd - begin)) return {TBlockSearchResult::End::stopped};
    }
  }
  return {};
}

}  // namespace search
