#include "textview/MatchMarks.h"

#include <algorithm>

#include "textview/ShownLineMatch.h"
#include "textview/TextLines.h"

namespace textview {

std::vector<TMatchMark> MatchMarks(const search::TLineMatcher* matcher, TTextLines& lines, std::uint64_t n,
                                   const TShapedLine* shaped, const std::optional<TTextMatch>& current) {
  // A long text's search gives the columns of a line longer than what is kept of it as
  // shown; its kept part is shaped to show the other matches there.
  const bool currentShown = !shaped && !lines.Whole() && lines.IsLongLine(n);
  std::optional<TShapedLine> kept;
  if (currentShown && matcher) {
    const std::string_view line = lines.Line(n);
    kept = ShapeLine(line, lines.Form().ShowsUtf8(line), lines.Form().linuxForm, {0x07, 0x0F});
    shaped = &*kept;
  }
  const auto shown = [shaped](std::size_t cell) { return shaped ? shaped->shownColumn(cell) : cell; };
  const auto mark = [&](std::size_t column, std::size_t length, bool isCurrent) {
    return TMatchMark{shown(column), shown(column + length), isCurrent};
  };
  std::vector<TMatchMark> marks;
  const bool currentHere = current && current->line == n;
  const std::optional<TMatchMark> currentMark =
      !currentHere ? std::nullopt
      : currentShown ? std::optional(TMatchMark{current->column, current->column + current->length, true})
                     : std::optional(mark(current->column, current->length, true));
  if (matcher) {
    for (const search::TCellMatch& match : MatchesInShownLine(*matcher, lines, n)) {
      const TMatchMark other = mark(match.column, match.length, false);
      if (!currentMark || other.first != currentMark->first) marks.push_back(other);
    }
  }
  if (currentMark) {
    marks.push_back(*currentMark);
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
