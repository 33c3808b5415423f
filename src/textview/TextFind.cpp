#include "textview/TextFind.h"

#include <algorithm>
#include <charconv>

#include "search/TextMatcher.h"
#include "textview/TextCells.h"
#include "textview/TextScroller.h"
#include "tv/MessageBox.h"

namespace {

constexpr std::string_view kNotFound = "Suchtext nicht gefunden!";
constexpr std::string_view kBadLine = "Ungültige Zeilennummer!";

// The match in stored line n at or after `from` (or the last at or before it).
std::optional<std::size_t> FindInLine(const search::TTextMatcher& matcher, const TTextScroller& scroller,
                                      std::size_t n, std::size_t from, bool backwards) {
  const std::string_view line = scroller.Lines->At(n);
  if (!scroller.Utf8Text) return matcher.FindInBytes(line.substr(0, TLineList::kMaxLineLength), from, backwards);
  if (IsAsciiText(line)) return matcher.FindInBytes(line, from, backwards);
  return matcher.FindInCells(TextCells(line, true), from, backwards);
}

// The match in the columns where its line shows it.
TTextMatch ShownMatch(const TTextScroller& scroller, TTextMatch match) {
  const TShapedLine line = ShapeLine(scroller.Lines->At(match.line), scroller.Utf8Text, scroller.LinuxForm, {0x07, 0x0F});
  const std::size_t first = line.shownColumn(match.column);
  match.length = line.shownColumn(match.column + match.length) - first;
  match.column = first;
  return match;
}

int Clamp(long value, int low, int high) { return static_cast<int>(std::clamp<long>(value, low, std::max(low, high))); }

}  // namespace

std::optional<TTextMatch> NextTextMatch(const TTextScroller& scroller, const search::TSearchRequest& request) {
  const search::TTextMatcher matcher(TextCells(request.text, true), request.caseSensitive);
  const std::size_t count = scroller.Lines->Count();
  // Forward from just after the current match, or from the top line's start; backward
  // from just before either.
  const std::size_t line = scroller.Match ? scroller.Match->line : static_cast<std::size_t>(scroller.delta.y);
  const std::size_t column = scroller.Match ? scroller.Match->column : 0;
  if (!request.backwards) {
    for (std::size_t n = line; n < count; ++n) {
      const std::size_t from = n == line ? column + (scroller.Match ? 1 : 0) : 0;
      if (const auto at = FindInLine(matcher, scroller, n, from, false)) return TTextMatch{n, *at, matcher.Length()};
    }
    return std::nullopt;
  }
  for (std::size_t n = std::min(line + 1, count); n-- > 0;) {
    if (n == line && column == 0) continue;
    const std::size_t from = n == line ? column - 1 : std::string::npos;
    if (const auto at = FindInLine(matcher, scroller, n, from, true)) return TTextMatch{n, *at, matcher.Length()};
  }
  return std::nullopt;
}

tv::TPoint DeltaToShow(const TTextMatch& match, tv::TPoint delta, tv::TPoint size, tv::TPoint limit) {
  const long line = static_cast<long>(match.line);
  long top = delta.y;
  if (line < top) top = line;
  if (line > top + size.y - 2) top = line - (size.y - 2);
  const long first = static_cast<long>(match.column), end = first + static_cast<long>(match.length);
  long left = delta.x;
  if (end > left + size.x) left = end - size.x;
  if (first < left) left = first;
  return {Clamp(left, 0, limit.x - size.x), Clamp(top, 0, limit.y - size.y)};
}

void FindInText(TTextScroller& scroller, const search::TSearchRequest& request) {
  if (request.text.empty()) return;
  scroller.LastSearch = request;
  const std::optional<TTextMatch> match = NextTextMatch(scroller, request);
  if (!match) {
    tv::MessageBox(kNotFound, tv::mfInformation | tv::mfOKButton);
    return;
  }
  scroller.Match = match;
  const tv::TPoint to = DeltaToShow(ShownMatch(scroller, *match), scroller.delta, scroller.size, scroller.limit);
  scroller.scrollTo(to.x, to.y);
  scroller.drawView();
}

void GoToLine(TTextScroller& scroller, std::string_view text) {
  long number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size() || number < 1 ||
      number > static_cast<long>(scroller.Lines->Count())) {
    tv::MessageBox(kBadLine, tv::mfError | tv::mfOKButton);
    return;
  }
  scroller.scrollTo(scroller.delta.x, static_cast<int>(number - 1));
}
