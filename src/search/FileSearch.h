// Searching a file's bytes block by block: constant memory, and matches across the
// boundary of two blocks are found all the same.
#pragma once

#include <cstdint>
#include <optional>

#include "host/dos/File.h"
#include "search/HexPattern.h"

namespace search {

struct TByteMatch {
  std::int64_t offset = 0;
  std::size_t length = 0;
  bool operator==(const TByteMatch&) const = default;
};

// The first match at or after `from` (or with `backwards` the last one that starts at
// or before it), of whichever alternative comes first; nothing when there is none or
// the file cannot be read.
[[nodiscard]] std::optional<TByteMatch> FindInFile(host::dos::File& file, std::int64_t size, const THexPattern& pattern,
                                     std::int64_t from, bool backwards);

}  // namespace search
