// The marks of a search's matches on a drawn line: every match of the last search in the
// columns where the line shows it, the current match apart. A view that lays lines out
// otherwise (wrapped, numbered) asks for a line's marks and paints each of its rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "search/LineMatcher.h"
#include "textview/LineShaping.h"
#include "textview/TextFind.h"
#include "tv/DrawBuffer.h"

namespace textview {

class TTextLines;

// Shown columns [first, end) of a line.
struct TMatchMark {
  std::size_t first = 0;
  std::size_t end = 0;
  bool current = false;
  bool operator==(const TMatchMark&) const = default;
};

// The marks of line n, left to right: the matches of `matcher` (when there is one) and
// the current match, in the columns of `shaped` (nothing for a line too long to be
// shaped whole, whose columns are those of its shaping as kept).
[[nodiscard]] std::vector<TMatchMark> MatchMarks(const search::TLineMatcher* matcher, TTextLines& lines,
                                                 std::uint64_t n, const TShapedLine* shaped,
                                                 const std::optional<TTextMatch>& current);

// A search's match in the columns where its line shows it.
[[nodiscard]] TTextMatch ShownMatch(TTextLines& lines, const TTextMatch& match);

// Colours the marks within shown columns [from, to), which stand from column `at` of b.
void PaintMarks(tv::TDrawBuffer& b, std::span<const TMatchMark> marks, std::size_t from, std::size_t to, int at,
                tv::uchar currentColor, tv::uchar otherColor);

}  // namespace textview
