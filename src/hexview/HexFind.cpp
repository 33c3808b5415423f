/*
 * Carries out find and go-to for a hex window. FindInHex turns the request into a byte pattern,
 * picks the range to search from the view or the current match, and reads the file directly, so
 * the scroller's buffer and view stay untouched until something is found. Both commands then set
 * the scroller's Match and let BringIntoView scroll and redraw.
 */
#include "hexview/HexFind.h"

#include <charconv>

#include "hexview/HexScroller.h"
#include "search/BlockSearch.h"
#include "search/HexPattern.h"
#include "services/ProgressNotice.h"
#include "tv/MessageBox.h"

namespace hexview {

namespace {

constexpr std::string_view kNotFound = "Suchtext nicht gefunden!";
constexpr std::string_view kBadHexBytes = "Ungültige Hex-Bytes!";
constexpr std::string_view kBadPosition = "Ungültige Position!";

void ShowError(std::string_view text) { tv::MessageBox(text, tv::mfError | tv::mfOKButton); }

// One affix at most comes off: "0x10h" becomes "10h", which ParseHexOffset then rejects for the h
// left over. The prefixes have to go because std::from_chars does not accept them.
std::string_view WithoutAffixes(std::string_view typed) {
  if (typed.starts_with("0x") || typed.starts_with("0X")) return typed.substr(2);
  if (typed.starts_with('$')) return typed.substr(1);
  if (typed.ends_with('h') || typed.ends_with('H')) return typed.substr(0, typed.size() - 1);
  return typed;
}

// The bytes a search looks through: [begin, end).
struct SearchRange {
  std::uint64_t begin = 0;
  std::uint64_t end = 0;
};

SearchRange RangeFor(const THexScroller& scroller, const search::TSearchRequest& request) {
  const auto fileEnd = static_cast<std::uint64_t>(scroller.FileLen);
  const std::optional<THexMatch>& match = scroller.Match;
  if (request.fromMatch && match) {
    const auto at = static_cast<std::uint64_t>(match->offset);
    // With a match of 4 bytes at 100, forward begins at 101, so overlapping matches are found;
    // backward ends before 103, so another 4-byte match can start at 99 at the latest.
    return request.backwards ? SearchRange{0, at + match->length - 1} : SearchRange{at + 1, fileEnd};
  }
  return request.backwards ? SearchRange{0, static_cast<std::uint64_t>(scroller.EndPos + 1)}
                           : SearchRange{static_cast<std::uint64_t>(scroller.TopPos), fileEnd};
}

search::TBlockSearchResult Search(THexScroller& scroller, const search::TBytePattern& pattern, SearchRange range,
                                  bool backwards) {
  const search::BlockReader read = [&scroller](std::uint64_t offset, std::span<char> into) -> std::size_t {
    const std::int64_t got = scroller.DataFile->ReadAt(static_cast<std::int64_t>(offset), into.data(), into.size());
    // A failed read counts as no bytes, since the search works with unsigned sizes.
    return got > 0 ? static_cast<std::size_t>(got) : 0;
  };
  services::TProgressNotice notice("Suche...");
  return search::FindInBlocks(read, range.begin, range.end, pattern, backwards, {},
                              [&notice](std::uint64_t done, std::uint64_t total) { return notice.Update(done, total); });
}

// The row holding offset comes to the top, unless it is on the screen already.
void BringIntoView(THexScroller& scroller, std::int64_t offset, bool toTop) {
  const bool visible = offset >= scroller.TopPos && offset <= scroller.EndPos;
  if (toTop || !visible) scroller.ShowAtTop(offset);
  // Needed even without scrolling, because the highlight has changed.
  scroller.drawView();
}

}  // namespace

std::int64_t ParseHexOffset(std::string_view typed) {
  const std::string_view digits = WithoutAffixes(typed);
  std::int64_t offset = -1;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), offset, 16);
  // "FFFF0" gives 1048560. Rejected are an affix alone, trailing characters, values too large for
  // 64 signed bits, and a minus sign, which from_chars would accept.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || offset < 0) return -1;
  return offset;
}

void FindInHex(THexScroller& scroller, const search::TSearchRequest& request) {
  if (request.text.empty()) return;
  // Remembered before the text is checked, so malformed hex digits are kept as the previous search
  // too.
  scroller.LastSearch = request;
  const std::optional<search::TBytePattern> pattern = search::HexPatternFor(request);
  if (!pattern) {
    ShowError(kBadHexBytes);
    return;
  }
  if (pattern->forms.empty()) return;
  search::TBlockSearchResult result = Search(scroller, *pattern, RangeFor(scroller, request), request.backwards);
  const std::optional<THexMatch>& marked = scroller.Match;
  // A new search passes over the match marked in the view.
  if (!request.fromMatch && marked && result.end == search::TBlockSearchResult::End::found &&
      static_cast<std::int64_t>(result.offset) == marked->offset && marked->offset >= scroller.TopPos &&
      marked->offset <= scroller.EndPos) {
    // Changing a copy leaves LastSearch as the user asked for it. With the mark at 0x120 and the
    // view starting at 0x100, the first search finds 0x120 again and this one starts at 0x121.
    search::TSearchRequest onFromIt = request;
    onFromIt.fromMatch = true;
    result = Search(scroller, *pattern, RangeFor(scroller, onFromIt), request.backwards);
  }
  if (result.end == search::TBlockSearchResult::End::stopped) return;
  if (result.end == search::TBlockSearchResult::End::absent) {
    tv::MessageBox(kNotFound, tv::mfInformation | tv::mfOKButton);
    return;
  }
  // Match and MarkPattern change together and only on success, so a stopped or fruitless search
  // keeps the old highlights.
  scroller.Match = THexMatch{static_cast<std::int64_t>(result.offset), result.length};
  scroller.MarkPattern = *pattern;
  BringIntoView(scroller, scroller.Match->offset, false);
}

void GoToOffset(THexScroller& scroller, std::string_view typed) {
  const std::int64_t offset = ParseHexOffset(typed);
  if (offset < 0 || offset >= scroller.FileLen) {
    ShowError(kBadPosition);
    return;
  }
  // The byte becomes the current match, so a search on from the match continues after it;
  // MarkPattern stays, and with it the marks of the last search.
  scroller.Match = THexMatch{offset, 1};
  BringIntoView(scroller, offset, true);
}

}  // namespace hexview
