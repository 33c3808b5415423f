// Search and go-to in a text window: the match is highlighted and the view scrolls only
// as far as needed to show it whole.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "search/SearchRequest.h"
#include "tv/Objects.h"

class TTextScroller;

// A match in a text window: its line, and its first cell and length in cells.
struct TTextMatch {
  std::size_t line = 0;
  std::size_t column = 0;
  std::size_t length = 0;
  bool operator==(const TTextMatch&) const = default;
};

// The next match after the current one (or from the start of the top line), in the
// request's direction, without showing it.
std::optional<TTextMatch> NextTextMatch(const TTextScroller& scroller, const search::TSearchRequest& request);

// The next match after the current one (or from the start of the top line), in the
// request's direction; shown and remembered as the window's last search. Without one,
// "Suchtext nicht gefunden!" and the view stays. An empty text does nothing.
void FindInText(TTextScroller& scroller, const search::TSearchRequest& request);

// The line numbered by text (from 1) becomes the top row as far as the limits allow;
// "Ungültige Zeilennummer!" for anything else.
void GoToLine(TTextScroller& scroller, std::string_view text);

// The top-left cell that shows the match whole while moving as little as possible from
// delta: its line never on the last of `size` rows unless the limits (the text's
// size) leave no other way.
tv::TPoint DeltaToShow(const TTextMatch& match, tv::TPoint delta, tv::TPoint size, tv::TPoint limit);
