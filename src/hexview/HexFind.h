// Search and go-to in a hex window: the row holding the match (at scale 2 the step that
// holds it) is brought into view, its bytes highlighted in both columns.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "search/SearchRequest.h"

namespace hexview {

class THexScroller;

struct THexMatch {
  std::int64_t offset = 0;
  std::size_t length = 0;
  bool operator==(const THexMatch&) const = default;
};

// Through the file in the request's direction, from the top of the view (backward: its
// bottom) or, on from a match (Shift-F7), after the current match (backward: before
// it), passing over the current match while the view shows it; never round. "Ungültige Hex-Bytes!" for malformed hex digits, "Suchtext nicht
// gefunden!" when there is no match; an empty text does nothing. A long search shows
// its progress and stops on Esc, leaving the view as it was.
void FindInHex(THexScroller& scroller, const search::TSearchRequest& request);

// An offset in hex as the offset column shows it ("FFFF0", "0xFFFF0", "$FFFF0",
// "FFFF0h"): the row holding it comes to the top and the byte is highlighted.
// "Ungültige Position!" for anything else or an offset outside the file.
void GoToOffset(THexScroller& scroller, std::string_view typed);

// The offset typed, or -1 when it is none.
std::int64_t ParseHexOffset(std::string_view typed);

}  // namespace hexview
