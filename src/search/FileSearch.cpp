#include "search/FileSearch.h"

#include <string.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace search {
namespace {

constexpr std::size_t kBlockSize = 64 * 1024;

unsigned char Lower(unsigned char byte) { return byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte; }

// One alternative in a block of bytes.
class BlockMatcher {
 public:
  BlockMatcher(const std::string& needle, bool ignoreCase) : needle_(needle), ignoreCase_(ignoreCase) {
    if (ignoreCase_) std::transform(needle_.begin(), needle_.end(), needle_.begin(), [](char c) {
      return static_cast<char>(Lower(static_cast<unsigned char>(c)));
    });
  }
  std::size_t Length() const { return needle_.size(); }

  // The first match in haystack, or its last with `backwards`.
  std::optional<std::size_t> Find(std::string_view haystack, bool backwards) const {
    if (haystack.size() < needle_.size()) return std::nullopt;
    if (!ignoreCase_ && !backwards) {
      const void* at = memmem(haystack.data(), haystack.size(), needle_.data(), needle_.size());
      if (!at) return std::nullopt;
      return static_cast<std::size_t>(static_cast<const char*>(at) - haystack.data());
    }
    const std::size_t last = haystack.size() - needle_.size();
    for (std::size_t i = 0; i <= last; ++i) {
      const std::size_t at = backwards ? last - i : i;
      if (MatchesAt(haystack, at)) return at;
    }
    return std::nullopt;
  }

 private:
  bool MatchesAt(std::string_view haystack, std::size_t at) const {
    for (std::size_t k = 0; k < needle_.size(); ++k) {
      const auto byte = static_cast<unsigned char>(haystack[at + k]);
      if ((ignoreCase_ ? Lower(byte) : byte) != static_cast<unsigned char>(needle_[k])) return false;
    }
    return true;
  }

  std::string needle_;
  bool ignoreCase_;
};

// The earliest match of any alternative in the block, or with `backwards` the latest
// that starts at or before maxStart.
std::optional<TByteMatch> FindInBlock(const std::vector<BlockMatcher>& matchers, std::string_view block,
                                      std::int64_t blockStart, bool backwards, std::int64_t maxStart) {
  std::optional<TByteMatch> best;
  for (const BlockMatcher& matcher : matchers) {
    std::string_view haystack = block;
    if (backwards) haystack = block.substr(0, static_cast<std::size_t>(maxStart - blockStart) + matcher.Length());
    const std::optional<std::size_t> at = matcher.Find(haystack, backwards);
    if (!at) continue;
    const TByteMatch match{blockStart + static_cast<std::int64_t>(*at), matcher.Length()};
    if (!best || (backwards ? match.offset > best->offset : match.offset < best->offset)) best = match;
  }
  return best;
}

}  // namespace

std::optional<TByteMatch> FindInFile(host::dos::File& file, std::int64_t size, const THexPattern& pattern,
                                     std::int64_t from, bool backwards) {
  std::vector<BlockMatcher> matchers;
  std::int64_t longest = 0;
  for (const std::string& alternative : pattern.alternatives) {
    matchers.emplace_back(alternative, pattern.ignoreCase);
    longest = std::max(longest, static_cast<std::int64_t>(alternative.size()));
  }
  if (matchers.empty() || from < 0) return std::nullopt;
  const auto blockSize = static_cast<std::int64_t>(kBlockSize);
  std::vector<char> buffer(kBlockSize);
  // Reads [start, end) and looks there; false when the file cannot be read.
  std::optional<TByteMatch> found;
  const auto look = [&](std::int64_t start, std::int64_t end, std::int64_t maxStart) {
    const std::int64_t got = file.ReadAt(start, buffer.data(), static_cast<std::size_t>(end - start));
    if (got <= 0) return false;
    found = FindInBlock(matchers, std::string_view(buffer.data(), static_cast<std::size_t>(got)), start, backwards,
                        maxStart);
    return true;
  };
  if (backwards) {
    // Each block holds every start from its first byte to maxStart whole.
    for (std::int64_t maxStart = std::min(from, size - 1); maxStart >= 0;) {
      const std::int64_t end = std::min(size, maxStart + longest);
      const std::int64_t start = std::max<std::int64_t>(0, end - blockSize);
      if (!look(start, end, maxStart) || found || start == 0) return found;
      maxStart = start - 1;
    }
    return std::nullopt;
  }
  // Each block after the first begins where the longest alternative could no longer
  // fit whole into the one before.
  for (std::int64_t start = from; start < size;) {
    const std::int64_t end = std::min(size, start + blockSize);
    if (!look(start, end, end) || found || end == size) return found;
    start = end - longest + 1;
  }
  return std::nullopt;
}

}  // namespace search
