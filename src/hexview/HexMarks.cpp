/*
 * Collects matches by running the file search over bytes in memory: a reader serves them as if
 * they were a file, and the search restarts behind each match found.
 */
#include "hexview/HexMarks.h"

#include <algorithm>
#include <cstring>

namespace hexview {

std::vector<THexMatch> MatchesInBytes(const search::TBytePattern& pattern, std::span<const unsigned char> bytes,
                                      std::int64_t first) {
  const search::BlockReader read = [&bytes](std::uint64_t offset, std::span<char> into) -> std::size_t {
    if (offset >= bytes.size()) return 0;
    const std::size_t n = std::min(into.size(), bytes.size() - static_cast<std::size_t>(offset));
    std::memcpy(into.data(), bytes.data() + offset, n);
    return n;
  };
  std::vector<THexMatch> matches;
  for (std::uint64_t from = 0; from < bytes.size();) {
    const search::TBlockSearchResult found = search::FindInBlocks(read, from, bytes.size(), pattern, false, {}, {});
    if (found.end != search::TBlockSearchResult::End::found) break;
    matches.push_back({first + static_cast<std::int64_t>(found.offset), found.length});
    // One byte on, not past the match, so that overlapping ones count: "aa" in "aaa" is found at 0
    // and 1.
    from = found.offset + 1;
  }
  return matches;
}

}  // namespace hexview
