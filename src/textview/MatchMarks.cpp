#include "textview/MatchMarks.h"

#include <algorithm>

#include "textview/ShownLineMatch.h"
#include "textview/TextLines.h"

namespace textview {

namespace {

// A long text's search gives the columns of a match on a line longer than what is kept of
// it as shown; every other match comes in the characters of the line as kept.
bool FoundAsShown(TTextLines& lines, std::uint64_t n) { return !lines.Whole() && lines.IsLongLine(n); }

// The columns at which the characters of a line too long to be shaped whole show, asked
// in increasing order: found a piece at a time, as such a line is shaped.
class TKeptColumns {
 public:
  TKeptColumns(TTextLines& lines, std::uint64_t n)
      : line_(lines.Line(n)), utf8_(lines.Form().ShowsUtf8(line_)), linuxForm_(lines.Form().linuxForm) {
    Next();
  }

  std::size_t At(std::size_t character) {
    while (character - first_ >= Characters() && end_ < line_.size()) Next();
    return column_ + piece_.shownColumn(character - first_);
  }

 private:
  std::size_t Characters() const { return piece_.columns.size() - 1; }
  void Next() {
    first_ += Characters();
    column_ += piece_.cells.size();
    const std::string_view piece = FirstPiece(line_.substr(end_), utf8_);
    piece_ = ShapePiece(piece, utf8_, linuxForm_, {0x07, 0x0F}, column_);
    end_ += piece.size();
  }

  const std::string_view line_;
  const bool utf8_, linuxForm_;
  std::size_t end_ = 0;     // of the piece shaped, in bytes
  std::size_t first_ = 0;   // its first character
  std::size_t column_ = 0;  // and where it shows
  TShapedLine piece_{{}, {0}};
};

// The current match marked where its line, shaped as `shaped` (nothing for a line too
// long to be shaped whole), shows it.
TMatchMark CurrentMark(TTextLines& lines, const TTextMatch& current, const TShapedLine* shaped) {
  const std::size_t end = current.column + current.length;
  if (shaped) return {shaped->shownColumn(current.column), shaped->shownColumn(end), true};
  if (FoundAsShown(lines, current.line)) return {current.column, end, true};
  TKeptColumns columns(lines, current.line);
  const std::size_t first = columns.At(current.column);
  return {first, columns.At(end), true};
}

}  // namespace

std::vector<TMatchMark> MatchMarks(const search::TLineMatcher* matcher, TTextLines& lines, std::uint64_t n,
                                   const TShapedLine* shaped, const std::optional<TTextMatch>& current) {
  const std::optional<TMatchMark> currentMark =
      current && current->line == n ? std::optional(CurrentMark(lines, *current, shaped)) : std::nullopt;
  std::vector<TMatchMark> marks;
  if (matcher) {
    const std::vector<search::TCellMatch> matches = MatchesInShownLine(*matcher, lines, n);
    std::optional<TKeptColumns> kept;
    if (!shaped && !matches.empty()) kept.emplace(lines, n);
    const auto shown = [&](std::size_t character) { return shaped ? shaped->shownColumn(character) : kept->At(character); };
    for (const search::TCellMatch& match : matches) {
      const std::size_t first = shown(match.column);
      const TMatchMark other{first, shown(match.column + match.length), false};
      if (!currentMark || other.first != currentMark->first) marks.push_back(other);
    }
  }
  if (currentMark) {
    marks.push_back(*currentMark);
    std::ranges::sort(marks, {}, &TMatchMark::first);
  }
  return marks;
}

TTextMatch ShownMatch(TTextLines& lines, const TTextMatch& match) {
  const std::optional<TShapedLine> shaped = lines.Shaped(match.line, {0x07, 0x0F});
  const TMatchMark shown = CurrentMark(lines, match, shaped ? &*shaped : nullptr);
  return {match.line, shown.first, shown.end - shown.first};
}

void PaintMarks(tv::TDrawBuffer& b, std::span<const TMatchMark> marks, std::size_t from, std::size_t to, int at,
                tv::uchar currentColor, tv::uchar otherColor) {
  for (const TMatchMark& mark : marks) {
    for (std::size_t column = std::max(mark.first, from); column < std::min(mark.end, to); ++column)
      b.putAttribute(at + static_cast<int>(column - from), mark.current ? currentColor : otherColor);
  }
}

}  // namespace textview
