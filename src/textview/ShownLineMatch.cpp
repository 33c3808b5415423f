#include "textview/ShownLineMatch.h"

#include <string>
#include <string_view>

#include "textview/TextCells.h"
#include "textview/TextLines.h"
#include "utf8/TextCheck.h"

namespace textview {

namespace {

// A line in the form its matcher takes.
class TShownLine {
 public:
  TShownLine(TTextLines& lines, std::uint64_t n) {
    const std::string_view line = lines.Line(n);
    const std::size_t maxCells = lines.Form().MaxCells();
    if (!lines.Form().ShowsUtf8(line)) {
      kind_ = Kind::glyphs;
      bytes_ = line.substr(0, maxCells);
    } else if (utf8::IsAscii(line)) {
      kind_ = Kind::ascii;
      bytes_ = line;
    } else {
      kind_ = Kind::characters;
      characters_ = TextCharacters(line, true, maxCells);
    }
  }

  std::optional<search::TCellMatch> Find(const search::TLineMatcher& matcher, std::size_t from, bool backwards) const {
    switch (kind_) {
      case Kind::glyphs: return matcher.FindInGlyphs(bytes_, from, backwards);
      case Kind::ascii: return matcher.FindInAscii(bytes_, from, backwards);
      case Kind::characters: break;
    }
    return matcher.FindInCharacters(characters_, from, backwards);
  }

 private:
  enum class Kind { glyphs, ascii, characters };
  Kind kind_ = Kind::glyphs;
  std::string_view bytes_;  // valid until the next line is read
  std::u32string characters_;
};

}  // namespace

std::optional<search::TCellMatch> FindInShownLine(const search::TLineMatcher& matcher, TTextLines& lines,
                                                  std::uint64_t n, std::size_t from, bool backwards) {
  return TShownLine(lines, n).Find(matcher, from, backwards);
}

std::vector<search::TCellMatch> MatchesInShownLine(const search::TLineMatcher& matcher, TTextLines& lines,
                                                   std::uint64_t n) {
  const TShownLine line(lines, n);
  std::vector<search::TCellMatch> matches;
  for (auto match = line.Find(matcher, 0, false); match; match = line.Find(matcher, match->column + match->length, false)) {
    matches.push_back(*match);
    if (match->length == 0) break;
  }
  return matches;
}

}  // namespace textview
