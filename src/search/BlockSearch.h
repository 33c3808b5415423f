// Finding a byte pattern in a file read by position in large blocks, without decoding
// lines: every place where one of the pattern's byte forms stands (for a search without
// case: its letters in either case) is a candidate that the caller checks exactly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace search {

// An ASCII capital as its small letter; every other byte as it is.
[[nodiscard]] constexpr unsigned char FoldAscii(unsigned char b) {
  return b >= 'A' && b <= 'Z' ? static_cast<unsigned char>(b | 0x20) : b;
}

// Reads up to into.size() bytes at `offset`; answers how many were read (0 at the end).
using BlockReader = std::function<std::size_t(std::uint64_t offset, std::span<char> into)>;
// Told now and then how far the search has come, as bytes done of bytes in all;
// answers false to stop the search (Esc).
using SearchProgress = std::function<bool(std::uint64_t done, std::uint64_t total)>;
// Answers whether a candidate at `offset` is a real match (the exact check); an empty
// check accepts every place where a form stands.
using CandidateCheck = std::function<bool(std::uint64_t offset)>;

// The bytes sought: one byte string, compared exactly or, without case, with ASCII
// letters in either case; further byte strings may stand for the same text (the
// encodings of a character in another case, or in CP437). Where a form has a mask, a
// byte stands at its position j where it differs from the form's byte only in the bits
// of mask[j]: such a form stands at more places than the text does, and the check
// tells them apart.
struct TBytePattern {
  TBytePattern() = default;
  TBytePattern(std::vector<std::string> someForms, bool ignoringAsciiCase, std::vector<std::string> someMasks = {})
      : forms(std::move(someForms)), ignoreAsciiCase(ignoringAsciiCase), masks(std::move(someMasks)) {}

  std::vector<std::string> forms;  // non-empty, each non-empty
  bool ignoreAsciiCase = false;
  std::vector<std::string> masks;  // none, or one a form, each as long as its form
  bool operator==(const TBytePattern&) const = default;
};

struct TBlockSearchResult {
  enum class End { found, absent, stopped };
  End end = End::absent;
  std::uint64_t offset = 0;  // of the match found
  std::size_t length = 0;    // its length in bytes
  bool operator==(const TBlockSearchResult&) const = default;
};

// The blocks read at a time, and how often progress is told (in bytes searched).
inline constexpr std::size_t kSearchBlockBytes = std::size_t{1} << 20;
inline constexpr std::uint64_t kSearchProgressBytes = std::uint64_t{4} << 20;

// Searches [begin, end) forward from `begin` for the first match, or backward for the
// last match that ends at or before `end`, for a candidate that `check` accepts. Where
// forms match at the same offset, the first of them in the pattern wins. Reading stops
// early where the reader gives fewer bytes than asked (the file ended sooner).
[[nodiscard]] TBlockSearchResult FindInBlocks(const BlockReader& read, std::uint64_t begin, std::uint64_t end,
                                const TBytePattern& pattern, bool backwards, const CandidateCheck& check,
                                const SearchProgress& progress);

}  // namespace search
