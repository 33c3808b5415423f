#include "textview/TextFind.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "search/BlockSearch.h"
#include "search/TextMatcher.h"
#include "services/ProgressNotice.h"
#include "textview/TextCells.h"
#include "textview/TextPattern.h"
#include "textview/TextScroller.h"
#include "tv/MessageBox.h"
#include "utf8/TextCheck.h"

namespace textview {

namespace {

constexpr std::string_view kNotFound = "Suchtext nicht gefunden!";
constexpr std::string_view kBadLine = "Ungültige Zeilennummer!";
constexpr std::string_view kSearching = "Suche...";
constexpr std::string_view kCounting = "Zähle Zeilen...";

// The match in kept line n at or after cell `from` (or the last at or before it).
std::optional<std::size_t> FindInLine(const search::TTextMatcher& matcher, TTextLines& lines, std::uint64_t n,
                                      std::size_t from, bool backwards) {
  const std::string_view line = lines.Line(n);
  const std::size_t maxCells = lines.Form().MaxCells();
  if (!lines.Form().ShowsUtf8(line)) return matcher.FindInBytes(line.substr(0, maxCells), from, backwards);
  if (utf8::IsAscii(line)) return matcher.FindInBytes(line, from, backwards);
  return matcher.FindInCells(TextCells(line, true, maxCells), from, backwards);
}

// Where a search starts: a line, and the cell at which (forward) or up to which
// (backward) a match may stand.
struct TSearchStart {
  std::uint64_t line = 0;
  std::size_t column = 0;
};

std::optional<TSearchStart> StartOf(const TTextScroller& scroller, const search::TSearchRequest& request,
                                    std::uint64_t count) {
  if (count == 0) return std::nullopt;
  const std::optional<TTextMatch>& match = scroller.Match;
  if (request.fromMatch && match) {
    if (!request.backwards) return TSearchStart{match->line, match->column + 1};
    if (match->column > 0) return TSearchStart{match->line, match->column - 1};
    if (match->line == 0) return std::nullopt;
    return TSearchStart{match->line - 1, std::string::npos};
  }
  const auto top = static_cast<std::uint64_t>(scroller.delta.y);
  if (!request.backwards) return TSearchStart{std::min(top, count - 1), 0};
  return TSearchStart{std::min(top + static_cast<std::uint64_t>(std::max(scroller.size.y, 1)) - 1, count - 1),
                      std::string::npos};
}

// Line by line, over a text held whole.
std::optional<TTextMatch> FindInLines(const search::TTextMatcher& matcher, TTextLines& lines, TSearchStart from,
                                      bool backwards) {
  const std::uint64_t count = lines.Count();
  if (!backwards) {
    for (std::uint64_t n = from.line; n < count; ++n) {
      if (const auto at = FindInLine(matcher, lines, n, n == from.line ? from.column : 0, false))
        return TTextMatch{n, *at, matcher.Length()};
    }
    return std::nullopt;
  }
  for (std::uint64_t n = from.line + 1; n-- > 0;) {
    if (const auto at = FindInLine(matcher, lines, n, n == from.line ? from.column : std::string::npos, true))
      return TTextMatch{n, *at, matcher.Length()};
  }
  return std::nullopt;
}

// The cell of kept line n at which the byte at `offset` of the text stands; nothing
// when it lies past what the line keeps.
std::optional<std::size_t> CellAt(TTextLines& lines, std::uint64_t n, std::uint64_t offset) {
  std::uint64_t start = lines.StartOf(n);
  const std::string_view line = lines.Line(n);
  const bool utf8 = lines.Form().ShowsUtf8(line);
  if (n == 0 && utf8 && offset >= kByteOrderMark.size()) {
    char head[3] = {};
    if (lines.Source().ReadAt(0, head) == 3 && std::string_view(head, 3) == kByteOrderMark) start += 3;
  }
  if (offset < start || offset - start >= line.size()) return std::nullopt;
  const auto bytes = static_cast<std::size_t>(offset - start);
  return utf8 ? utf8::CountValidCharacters(line.substr(0, bytes)) : bytes;
}

// In large blocks of the bytes, each candidate checked on its line.
std::optional<TTextMatch> FindInBytes(const search::TTextMatcher& matcher, const TTextBytePattern& pattern,
                                      TTextLines& lines, TSearchStart from, bool backwards, bool* stopped) {
  TTextSource& source = lines.Source();
  const std::uint64_t size = source.Size();
  const std::uint64_t begin = backwards ? 0 : lines.StartOf(from.line);
  const std::uint64_t end = !backwards ? size : from.line + 1 < lines.Count() ? lines.StartOf(from.line + 1) : size;
  std::optional<TTextMatch> found;
  const auto check = [&](std::uint64_t offset) {
    while (lines.CountedBytes() <= offset && lines.CountSlice()) {
    }
    const std::uint64_t n = lines.LineOf(offset);
    if (backwards ? n > from.line : n < from.line) return false;
    const std::optional<std::size_t> cell = CellAt(lines, n, offset);
    if (!cell) return false;
    // The match starts the run's cells before it.
    if (backwards && *cell < pattern.cellsBefore) return false;
    std::size_t at = *cell - std::min(*cell, pattern.cellsBefore);
    if (n == from.line) at = backwards ? std::min(at, from.column) : std::max(at, from.column);
    const auto match = FindInLine(matcher, lines, n, at, backwards);
    if (match) found = TTextMatch{n, *match, matcher.Length()};
    return match.has_value();
  };
  services::TProgressNotice notice(kSearching);
  const search::TBlockSearchResult result = search::FindInBlocks(
      [&source](std::uint64_t offset, std::span<char> into) { return source.ReadAt(offset, into); }, begin, end,
      pattern.bytes, backwards, check, [&notice](std::uint64_t done, std::uint64_t total) { return notice.Update(done, total); });
  if (stopped) *stopped = result.end == search::TBlockSearchResult::End::stopped;
  return result.end == search::TBlockSearchResult::End::found ? found : std::nullopt;
}

// The match in the columns where its line shows it.
TTextMatch ShownMatch(TTextScroller& scroller, TTextMatch match) {
  const std::optional<TShapedLine> line = scroller.Lines->Shaped(match.line, scroller.TextColors());
  if (!line) return match;
  const std::size_t first = line->shownColumn(match.column);
  match.length = line->shownColumn(match.column + match.length) - first;
  match.column = first;
  return match;
}

int Clamp(long value, int low, int high) { return static_cast<int>(std::clamp<long>(value, low, std::max(low, high))); }

// The match in the request's direction from where the request starts.
std::optional<TTextMatch> MatchFromStart(TTextScroller& scroller, const search::TSearchRequest& request, bool* stopped) {
  TTextLines& lines = *scroller.Lines;
  const std::u32string cells = TextCells(request.text, true, std::string::npos);
  const search::TTextMatcher matcher(cells, request.caseSensitive);
  const std::optional<TSearchStart> from = StartOf(scroller, request, lines.Count());
  if (!from || matcher.Empty()) return std::nullopt;
  if (lines.Whole()) return FindInLines(matcher, lines, *from, request.backwards);
  const TTextBytePattern pattern = BytePatternFor(cells, request.caseSensitive, lines.Utf8Text());
  if (pattern.bytes.forms.empty()) return std::nullopt;
  return FindInBytes(matcher, pattern, lines, *from, request.backwards, stopped);
}

bool ShowsLine(const TTextScroller& scroller, std::uint64_t line) {
  const auto top = static_cast<std::uint64_t>(scroller.delta.y);
  return line >= top && line < top + static_cast<std::uint64_t>(std::max(scroller.size.y, 0));
}

}  // namespace

std::optional<TTextMatch> NextTextMatch(TTextScroller& scroller, const search::TSearchRequest& request, bool* stopped) {
  if (stopped) *stopped = false;
  std::optional<TTextMatch> match = MatchFromStart(scroller, request, stopped);
  const std::optional<TTextMatch>& marked = scroller.Match;
  // A new search passes over the match marked in the view.
  if (!request.fromMatch && match && marked && match->line == marked->line && match->column == marked->column &&
      ShowsLine(scroller, marked->line)) {
    search::TSearchRequest onFromIt = request;
    onFromIt.fromMatch = true;
    match = MatchFromStart(scroller, onFromIt, stopped);
  }
  return match;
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
  bool stopped = false;
  const std::optional<TTextMatch> match = NextTextMatch(scroller, request, &stopped);
  scroller.UpdateLimits();
  if (stopped) return;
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
  std::uint64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  const bool isNumber = error == std::errc() && end == text.data() + text.size() && number >= 1;
  TTextLines& lines = *scroller.Lines;
  if (isNumber && number > lines.Count() && !lines.Counted()) {
    services::TProgressNotice notice(kCounting);
    const bool done =
        lines.CountTo(number, [&notice](std::uint64_t counted, std::uint64_t total) { return notice.Update(counted, total); });
    scroller.UpdateLimits();
    if (!done) return;
  }
  if (!isNumber || number > lines.Count()) {
    tv::MessageBox(kBadLine, tv::mfError | tv::mfOKButton);
    return;
  }
  scroller.scrollTo(scroller.delta.x, static_cast<int>(std::min<std::uint64_t>(number - 1, INT32_MAX)));
}

}  // namespace textview
