#include "textview/MatchMarks.h"

#include <algorithm>

#include "textview/ShownLineMatch.h"

namespace textview {

std::vector<TMatchMark> MatchMarks(const search::TLineMatcher* matcher, TTextLines& lines, std::uint64_t n,
                                   const TShapedLine* shaped, const std::optional<TTextMatch>& current) {
  const auto shown = [shaped](std::size_t cell) { return shaped ? shaped->shownColumn(cell) : cell; };
  const auto mark = [&](std::size_t column, std::size_t length, bool isCurrent) {
    return TMatchMark{shown(column), shown(column + length), isCurrent};
  };
  std::vector<TMatchMark> marks;
  const bool currentHere = current && current->line == n;
  if (matcher) {
    for (const search::TCellMatch& match : MatchesInShownLine(*matcher, lines, n))
      if (!currentHere || match.column != current->column) marks.push_back(mark(match.column, match.length, false));
  }
  if (currentHere) {
    marks.push_back(mark(current->column, current->length, true));
    std::ranges::sort(marks, {}, &TMatchMark::first);
  }
  return marks;
}

void PaintMarks(tv::TDrawBuffer& b, std::span<const TMatchMark> marks, std::size_t from, std::size_t to, int at,
                tv::uchar currentColor, tv::uchar otherColor) {
  for (const TMatchMark& mark : marks) {
    for (std::size_t column = std::max(mark.first, from); column < std::min(mark.end, to); ++column)
      b.putAttribute(at + static_cast<int>(column - from), mark.current ? currentColor : otherColor);
  }
}

}  // namespace textview
