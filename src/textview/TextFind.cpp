#include "textview/TextFind.h"

#include <poll.h>

#include <algorithm>
#include <charconv>
#include <functional>
#include <string>

#include "search/BlockSearch.h"
#include "services/ProgressNotice.h"
#include "textview/TextCells.h"
#include "textview/LineBytes.h"
#include "textview/LineScanner.h"
#include "textview/MatchMarks.h"
#include "textview/ShownLineMatch.h"
#include "textview/TextQuery.h"
#include "textview/TextScroller.h"
#include "tv/MessageBox.h"
#include "utf8/Sequence.h"
#include "utf8/TextCheck.h"

namespace textview {

namespace {

constexpr std::string_view kNotFound = "Suchtext nicht gefunden!";
constexpr std::string_view kBadLine = "Ungültige Zeilennummer!";
constexpr std::string_view kSearching = "Suche...";
constexpr std::string_view kCounting = "Zähle Zeilen...";

// Where a search starts: a line, and the cell at which (forward) or up to which
// (backward) a match may stand.
struct TSearchStart {
  std::uint64_t line = 0;
  std::size_t column = 0;
};

std::optional<TSearchStart> StartOf(TTextScroller& scroller, const search::TSearchRequest& request,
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
  return TSearchStart{std::min(scroller.LastLineInView(), count - 1), std::string::npos};
}

TTextMatch InLine(std::uint64_t n, search::TCellMatch match) { return {n, match.column, match.length}; }

// Counting waits under the notice for a text still coming that has nothing more yet.
std::function<void(int)> WaitUnder(services::TProgressNotice& notice) {
  return [&notice](int fd) {
    pollfd arrival{fd, POLLIN, 0};
    notice.WaitFor({&arrival, 1});
  };
}

// Line by line from the start, counting lines as far as needed, under a progress notice.
std::optional<TTextMatch> FindInEveryLine(const search::TLineMatcher& matcher, TTextLines& lines, TSearchStart from,
                                          bool backwards, bool* stopped) {
  services::TProgressNotice notice(kSearching);
  const auto keepOn = [&](std::uint64_t done, std::uint64_t total) {
    if (notice.Update(done, total)) return true;
    if (stopped) *stopped = true;
    return false;
  };
  const std::function<void(int)> waitForData = WaitUnder(notice);
  if (!backwards) {
    // Lines are counted as the search goes; plain ones are matched from blocks of bytes.
    TLineBytes plain(lines);
    const auto find = [&](std::uint64_t n, std::size_t column) {
      if (const auto bytes = plain.PlainLine(n))
        return matcher.Find({search::TShownText::Kind::ascii, *bytes, {}}, column, false);
      return FindInShownLine(matcher, lines, n, column, false);
    };
    for (std::uint64_t n = from.line;; ++n) {
      if (!lines.CountTo(n + 2, keepOn, waitForData)) return std::nullopt;
      if (n >= lines.Count()) return std::nullopt;
      const bool told = n % 1024 != 0 || (lines.Whole() ? keepOn(n, lines.Count())
                                                        : keepOn(lines.StartOf(n), lines.Source().Size()));
      if (!told) return std::nullopt;
      if (const auto at = find(n, n == from.line ? from.column : 0)) return InLine(n, *at);
    }
  }
  for (std::uint64_t n = from.line + 1; n-- > 0;) {
    if (n % 1024 == 0 && !keepOn(from.line - n, from.line + 1)) return std::nullopt;
    if (const auto at = FindInShownLine(matcher, lines, n, n == from.line ? from.column : std::string::npos, true))
      return InLine(n, *at);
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
    // The mark is not shown, so cells are counted from behind it.
    if (lines.Source().ReadAt(0, head) == 3 && std::string_view(head, 3) == kByteOrderMark) start += 3;
  }
  if (offset < start || offset - start >= line.size()) return std::nullopt;
  const auto bytes = static_cast<std::size_t>(offset - start);
  // In UTF-8 "aéb" the b stands at byte 3 but in cell 2.
  return utf8 ? utf8::CountValidCharacters(line.substr(0, bytes)) : bytes;
}

// Bytes read on either side of a candidate on a line too long to be kept whole: more than
// the longest text the search dialog takes, in UTF-8.
constexpr std::size_t kAround = 4096;

// The match of a plain text whose run stands at `offset` on line n, too long to be kept
// whole, in the columns where the line shows it: matched on the bytes around it.
std::optional<TTextMatch> MatchAround(const TTextQuery& query, TTextLines& lines, std::uint64_t n, std::uint64_t offset) {
  const std::uint64_t start = lines.StartOf(n);
  std::uint64_t begin = offset - std::min<std::uint64_t>(offset - start, kAround);
  std::string around(static_cast<std::size_t>(offset - begin) + kAround, '\0');
  around.resize(lines.Source().ReadAt(begin, around));
  std::string_view bytes(around);
  bytes = bytes.substr(0, FirstLineEnd(bytes));
  if (begin == 0 && bytes.starts_with(kByteOrderMark)) {
    bytes.remove_prefix(kByteOrderMark.size());
    begin = kByteOrderMark.size();
  }
  const bool utf8 = lines.ShowsUtf8(n);
  while (utf8 && begin < offset && !bytes.empty() && utf8::IsContinuationByte(static_cast<unsigned char>(bytes.front()))) {
    bytes.remove_prefix(1);
    ++begin;
  }
  if (offset < begin) return std::nullopt;
  const auto runBytes = static_cast<std::size_t>(offset - begin);
  const std::size_t runAt = utf8 ? utf8::CountValidCharacters(bytes.substr(0, runBytes)) : runBytes;
  if (runAt < query.bytes->cellsBefore) return std::nullopt;
  const std::size_t first = runAt - query.bytes->cellsBefore;
  const std::optional<search::TCellMatch> match = FindInShownBytes(*query.matcher, bytes, utf8, first);
  if (!match || match->column != first) return std::nullopt;
  const auto offsetOf = [&](std::size_t cells) { return begin + (utf8 ? BytesOfCharacters(bytes, cells) : cells); };
  const std::uint64_t column = lines.LongColumnAt(n, offsetOf(first));
  return TTextMatch{n, static_cast<std::size_t>(column),
                    static_cast<std::size_t>(lines.LongColumnAt(n, offsetOf(first + match->length)) - column)};
}

// The bytes of a line: many candidates on a long one are placed without looking for it.
struct TLineSpan {
  std::uint64_t line = 0;
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  bool Holds(std::uint64_t offset) const { return offset >= start && offset < end; }
};

TLineSpan LongLineSpan(TTextLines& lines, std::uint64_t n) {
  return {n, lines.StartOf(n), n + 1 < lines.Count() ? lines.StartOf(n + 1) : lines.Source().Size()};
}

// The first byte of long line n, from `low` on, whose column is at least `column`: found
// by halving, the columns growing with the bytes.
std::uint64_t FirstByteFrom(TTextLines& lines, std::uint64_t n, std::uint64_t low, std::uint64_t high, std::size_t column) {
  while (low < high) {
    const std::uint64_t middle = low + (high - low) / 2;
    if (lines.LongColumnAt(n, middle) < column) low = middle + 1;
    else high = middle;
  }
  return low;
}

// On long line n where a search starts, the bytes of candidates it passes over without
// matching them: forward those before the result, backward those after it. A margin of
// the longest spelling a character has keeps every candidate near the start column.
std::uint64_t PassedBytes(TTextLines& lines, std::uint64_t n, TSearchStart from, bool backwards) {
  constexpr std::uint64_t kMargin = 8;
  const auto [line, start, end] = LongLineSpan(lines, n);
  if (!backwards) {
    const std::uint64_t first = FirstByteFrom(lines, n, start, end, from.column);
    return first - std::min(first - start, kMargin);
  }
  // A match starts at most kAround bytes before its candidate.
  return FirstByteFrom(lines, n, start, end, from.column + 1) + kMargin + kAround;
}

// In large blocks of the bytes, each line where the query's bytes stand matched. A
// plain text is matched from where its run stands; an expression on the whole line.
std::optional<TTextMatch> FindInBytes(const TTextQuery& query, TTextLines& lines, TSearchStart from, bool backwards,
                                      bool* stopped) {
  TTextSource& source = lines.Source();
  const std::uint64_t size = source.Size();
  std::uint64_t begin = backwards ? 0 : lines.StartOf(from.line);
  std::uint64_t end = !backwards ? size : from.line + 1 < lines.Count() ? lines.StartOf(from.line + 1) : size;
  const std::size_t cellsBefore = query.bytes->cellsBefore;
  std::optional<TTextMatch> found;
  std::optional<std::uint64_t> matchless;  // a line the expression was matched on in vain
  std::optional<std::uint64_t> passed;     // on a long line of the start, where its bytes start counting
  TLineSpan longLine;                      // the last long line a candidate stood on
  // Along a long line, from where the search starts (a run is shorter than kAround).
  if (query.anchored && from.column != std::string::npos && lines.IsLongLine(from.line)) {
    passed = PassedBytes(lines, from.line, from, backwards);
    if (backwards) end = std::min(end, *passed + kAround);
    else begin = std::max(begin, *passed);
  }
  const auto check = [&](std::uint64_t offset) {
    while (lines.CountedBytes() <= offset && lines.CountSlice()) {
    }
    const std::uint64_t n = longLine.Holds(offset) ? longLine.line : lines.LineOf(offset);
    if (!longLine.Holds(offset) && lines.IsLongLine(n)) longLine = LongLineSpan(lines, n);
    if (backwards ? n > from.line : n < from.line) return false;
    if (n == matchless) return false;
    if (query.anchored && lines.IsLongLine(n)) {
      if (n == from.line && passed && (backwards ? offset > *passed : offset < *passed)) return false;
      const std::optional<TTextMatch> match = MatchAround(query, lines, n, offset);
      const bool before = match && n == from.line && (backwards ? match->column > from.column : match->column < from.column);
      if (match && !before) found = match;
      return match && !before;
    }
    std::size_t at = backwards ? std::string::npos : 0;
    if (query.anchored) {
      const std::optional<std::size_t> cell = CellAt(lines, n, offset);
      if (!cell) return false;
      // The match starts the run's cells before it.
      if (backwards && *cell < cellsBefore) return false;
      at = *cell - std::min(*cell, cellsBefore);
    }
    if (n == from.line) at = backwards ? std::min(at, from.column) : std::max(at, from.column);
    const auto match = FindInShownLine(*query.matcher, lines, n, at, backwards);
    if (match) found = InLine(n, *match);
    else if (!query.anchored) matchless = n;
    return match.has_value();
  };
  services::TProgressNotice notice(kSearching);
  const search::TBlockSearchResult result = search::FindInBlocks(
      [&source](std::uint64_t offset, std::span<char> into) { return source.ReadAt(offset, into); }, begin, end,
      query.bytes->bytes, backwards, check, [&notice](std::uint64_t done, std::uint64_t total) { return notice.Update(done, total); });
  if (stopped) *stopped = result.end == search::TBlockSearchResult::End::stopped;
  return result.end == search::TBlockSearchResult::End::found ? found : std::nullopt;
}

// std::clamp needs low <= high: a text of 10 rows in a view of 25 gives high -15, which becomes 0.
int Clamp(long value, int low, int high) { return static_cast<int>(std::clamp<long>(value, low, std::max(low, high))); }

bool ShowsLine(TTextScroller& scroller, std::uint64_t line) {
  return scroller.size.y > 0 && line >= static_cast<std::uint64_t>(scroller.delta.y) && line <= scroller.LastLineInView();
}

// The match in the request's direction from where the request starts.
std::optional<TTextMatch> MatchFromStart(TTextScroller& scroller, const TTextQuery& query,
                                         const search::TSearchRequest& request, bool* stopped) {
  TTextLines& lines = *scroller.Lines;
  // Forward, the rest of a text still coming is searched too.
  if (!request.backwards && !lines.Source().Complete()) scroller.ReadStreamOn();
  const std::optional<TSearchStart> from = StartOf(scroller, request, lines.Count());
  if (!from) return std::nullopt;
  if (lines.Whole() || !query.bytes) return FindInEveryLine(*query.matcher, lines, *from, request.backwards, stopped);
  if (query.bytes->bytes.forms.empty()) return std::nullopt;
  return FindInBytes(query, lines, *from, request.backwards, stopped);
}

// The next match of the query; a new search passes over the match marked in the view.
std::optional<TTextMatch> NextMatch(TTextScroller& scroller, const TTextQuery& query,
                                    const search::TSearchRequest& request, bool* stopped) {
  if (stopped) *stopped = false;
  std::optional<TTextMatch> match = MatchFromStart(scroller, query, request, stopped);
  const std::optional<TTextMatch>& marked = scroller.Match;
  if (!request.fromMatch && match && marked && match->line == marked->line && match->column == marked->column &&
      ShowsLine(scroller, marked->line)) {
    search::TSearchRequest onFromIt = request;
    onFromIt.fromMatch = true;
    match = MatchFromStart(scroller, query, onFromIt, stopped);
  }
  return match;
}


}  // namespace

std::optional<TTextMatch> NextTextMatch(TTextScroller& scroller, const search::TSearchRequest& request, bool* stopped) {
  if (stopped) *stopped = false;
  const auto query = QueryFor(request, scroller.Lines->Utf8Text());
  if (request.text.empty() || !std::holds_alternative<TTextQuery>(query)) return std::nullopt;
  return NextMatch(scroller, std::get<TTextQuery>(query), request, stopped);
}

tv::TPoint DeltaToShow(const TTextMatch& match, tv::TPoint delta, tv::TPoint size, tv::TPoint limit) {
  const long line = static_cast<long>(match.line);
  long top = delta.y;
  if (line < top) top = line;
  if (line > top + size.y - 2) top = line - (size.y - 2);
  const long first = static_cast<long>(match.column), end = first + static_cast<long>(match.length);
  long left = delta.x;
  if (end > left + size.x) left = end - size.x;
  // Tested last, so that a match wider than the view shows its start: cells 100 to 200 in 80
  // columns give left 120, then 100.
  if (first < left) left = first;
  return {Clamp(left, 0, limit.x - size.x), Clamp(top, 0, limit.y - size.y)};
}

void FindInText(TTextScroller& scroller, const search::TSearchRequest& request) {
  if (request.text.empty()) return;
  scroller.LastSearch = request;
  const auto query = QueryFor(request, scroller.Lines->Utf8Text());
  if (const auto* error = std::get_if<search::TRegexError>(&query)) {
    tv::MessageBox(search::RegexErrorText(*error), tv::mfError | tv::mfOKButton);
    return;
  }
  bool stopped = false;
  const std::optional<TTextMatch> match = NextMatch(scroller, std::get<TTextQuery>(query), request, &stopped);
  scroller.UpdateLimits();
  if (stopped) return;
  if (!match) {
    tv::MessageBox(kNotFound, tv::mfInformation | tv::mfOKButton);
    return;
  }
  scroller.Match = match;
  scroller.Marker = std::get<TTextQuery>(query).matcher;
  scroller.ShowMatch(ShownMatch(*scroller.Lines, *match));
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
        lines.CountTo(number, [&notice](std::uint64_t counted, std::uint64_t total) { return notice.Update(counted, total); },
                      WaitUnder(notice));
    scroller.UpdateLimits();
    if (!done) return;
  }
  if (!isNumber || number > lines.Count()) {
    tv::MessageBox(kBadLine, tv::mfError | tv::mfOKButton);
    return;
  }
  scroller.ShowLine(number - 1);
}

}  // namespace textview
