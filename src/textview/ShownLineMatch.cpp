/*
 * Runs a matcher over one line in the form the window shows it. TShownLine picks the form, ASCII,
 * glyphs or composed characters, and each function builds one as a temporary, which lives until
 * the matcher has returned.
 */
#include "textview/ShownLineMatch.h"

#include <string>
#include <string_view>

#include "textview/LineShaping.h"
#include "textview/TextCells.h"
#include "textview/TextLines.h"
#include "utf8/TextCheck.h"

namespace textview {

namespace {

// A line in the form its matcher takes.
class TShownLine {
 public:
  TShownLine(TTextLines& lines, std::uint64_t n) : TShownLine(lines.Line(n), lines.Form()) {}
  TShownLine(std::string_view line, const TLineForm& form) : TShownLine(line, form.ShowsUtf8(line), form.MaxCells()) {}
  TShownLine(std::string_view line, bool utf8, std::size_t maxCells) {
    using Kind = search::TShownText::Kind;
    if (!utf8) {
      // One byte is one cell here, so cutting bytes cuts cells. The cut comes before the ASCII
      // check: with maxCells 4, "abcd" followed by a byte above 127 counts as ascii.
      const std::string_view shown = line.substr(0, maxCells);
      // Printable ASCII shows as itself as CP437 glyphs too.
      text_ = {IsPrintableAscii(shown) ? Kind::ascii : Kind::glyphs, shown, {}};
    } else if (utf8::IsAscii(line)) {
      text_ = {Kind::ascii, line, {}};
    } else {
      // For UTF-8 text maxCells has no effect, as TextCharacters applies it to CP437 alone.
      characters_ = TextCharacters(line, true, maxCells);
      text_ = {Kind::characters, {}, characters_};
    }
  }
  TShownLine(const TShownLine&) = delete;
  TShownLine& operator=(const TShownLine&) = delete;

  const search::TShownText& Text() const { return text_; }

 private:
  std::u32string characters_;
  search::TShownText text_;  // its bytes valid until the next line is read
};

}  // namespace

std::optional<search::TCellMatch> FindInShownLine(const search::TLineMatcher& matcher, TTextLines& lines,
                                                  std::uint64_t n, std::size_t from, bool backwards) {
  return matcher.Find(TShownLine(lines, n).Text(), from, backwards);
}

std::optional<search::TCellMatch> FindInShownBytes(const search::TLineMatcher& matcher, std::string_view bytes, bool utf8,
                                                   std::size_t from) {
  // With npos as maxCells, substr keeps all the bytes. Cells are counted from the start of
  // `bytes`, not of the line they come from.
  return matcher.Find(TShownLine(bytes, utf8, std::string::npos).Text(), from, false);
}

std::vector<search::TCellMatch> MatchesInShownLine(const search::TLineMatcher& matcher, TTextLines& lines,
                                                   std::uint64_t n) {
  return matcher.FindAll(TShownLine(lines, n).Text());
}

}  // namespace textview
