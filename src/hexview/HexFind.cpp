#include "hexview/HexFind.h"

#include <charconv>

#include "hexview/HexScroller.h"
#include "search/FileSearch.h"
#include "search/HexPattern.h"
#include "tv/MessageBox.h"
#include "tv/ScrollBar.h"

namespace {

constexpr std::string_view kNotFound = "Suchtext nicht gefunden!";
constexpr std::string_view kBadHexBytes = "Ungültige Hex-Bytes!";
constexpr std::string_view kBadPosition = "Ungültige Position!";

void ShowError(std::string_view text) { tv::MessageBox(text, tv::mfError | tv::mfOKButton); }

std::string_view WithoutAffixes(std::string_view typed) {
  if (typed.starts_with("0x") || typed.starts_with("0X")) return typed.substr(2);
  if (typed.starts_with('$')) return typed.substr(1);
  if (typed.ends_with('h') || typed.ends_with('H')) return typed.substr(0, typed.size() - 1);
  return typed;
}

// The vertical scroll value whose top row holds the offset: rows, or at scale 2 steps.
int ScrollValueFor(const THexScroller& scroller, std::int64_t offset) {
  return static_cast<int>(offset / kHexRowBytes / scroller.Scale);
}

// The row holding offset comes to the top, unless it is on the screen already.
void BringIntoView(THexScroller& scroller, std::int64_t offset, bool toTop) {
  const bool visible = offset >= scroller.TopPos && offset <= scroller.EndPos;
  if (scroller.vScrollBar && (toTop || !visible)) scroller.vScrollBar->setValue(ScrollValueFor(scroller, offset));
  scroller.drawView();
}

}  // namespace

std::int64_t ParseHexOffset(std::string_view typed) {
  const std::string_view digits = WithoutAffixes(typed);
  std::int64_t offset = -1;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), offset, 16);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || offset < 0) return -1;
  return offset;
}

void FindInHex(THexScroller& scroller, const search::TSearchRequest& request) {
  if (request.text.empty()) return;
  scroller.LastSearch = request;
  const std::optional<search::THexPattern> pattern = search::HexPatternFor(request);
  if (!pattern) {
    ShowError(kBadHexBytes);
    return;
  }
  if (pattern->alternatives.empty()) return;
  const std::int64_t start = scroller.Match ? scroller.Match->offset : scroller.TopPos;
  const std::int64_t from = request.backwards ? start - 1 : start + (scroller.Match ? 1 : 0);
  const std::optional<search::TByteMatch> match =
      search::FindInFile(*scroller.DataFile, scroller.FileLen, *pattern, from, request.backwards);
  if (!match) {
    tv::MessageBox(kNotFound, tv::mfInformation | tv::mfOKButton);
    return;
  }
  scroller.Match = *match;
  BringIntoView(scroller, match->offset, false);
}

void GoToOffset(THexScroller& scroller, std::string_view typed) {
  const std::int64_t offset = ParseHexOffset(typed);
  if (offset < 0 || offset >= scroller.FileLen) {
    ShowError(kBadPosition);
    return;
  }
  scroller.Match = search::TByteMatch{offset, 1};
  BringIntoView(scroller, offset, true);
}
