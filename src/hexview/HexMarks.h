// The matches of a hex window's last search among the bytes it holds for the view, for
// marking every match in view beside the current one.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "hexview/HexFind.h"
#include "search/BlockSearch.h"

namespace hexview {

// Every place in `bytes` (which start at file offset `first`) where a form of the
// pattern stands whole, left to right; where forms overlap, each one found.
[[nodiscard]] std::vector<THexMatch> MatchesInBytes(const search::TBytePattern& pattern,
                                                    std::span<const unsigned char> bytes, std::int64_t first);

}  // namespace hexview
