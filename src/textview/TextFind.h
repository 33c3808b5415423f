// Search and go-to in a text window: the match is highlighted and the view scrolls only
// as far as needed to show it whole. A long text is searched in large blocks of its
// bytes, each place where the text's bytes (or those that a regular expression's every
// match holds) stand checked on its line, or line by line where an expression has no
// such bytes; go-to counts lines as far as needed; both under a progress notice that
// Esc stops.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "search/SearchRequest.h"
#include "tv/Objects.h"

namespace textview {

class TTextScroller;

// A match in a text window: its line, and its first cell and length in cells.
struct TTextMatch {
  std::uint64_t line = 0;
  std::size_t column = 0;
  std::size_t length = 0;
  bool operator==(const TTextMatch&) const = default;
};

// The next match in the request's direction, without showing it: a new search starts at
// the top of the view (backward: at its bottom), one from the match (fromMatch) just
// after the current match (backward: before it). A new search passes over the current
// match while the view shows it. Neither wraps. Nothing also when Esc
// stopped the search; `stopped` then says so.
std::optional<TTextMatch> NextTextMatch(TTextScroller& scroller, const search::TSearchRequest& request,
                                        bool* stopped = nullptr);

// The next match, shown and remembered as the window's last search, whose matcher then
// marks every match in view. Without one, "Suchtext nicht gefunden!" and the view stays;
// after Esc the view stays silently. An expression that is not valid gives one error
// box that says where it fails. An empty text does nothing.
void FindInText(TTextScroller& scroller, const search::TSearchRequest& request);

// The line numbered by text (from 1) becomes the top row as far as the limits allow;
// "Ungültige Zeilennummer!" for anything else. Lines not yet counted are counted first;
// Esc stops that and the view stays.
void GoToLine(TTextScroller& scroller, std::string_view text);

// The top-left cell that shows the match whole while moving as little as possible from
// delta: its line never on the last of `size` rows unless the limits (the text's
// size) leave no other way.
tv::TPoint DeltaToShow(const TTextMatch& match, tv::TPoint delta, tv::TPoint size, tv::TPoint limit);

}  // namespace textview
