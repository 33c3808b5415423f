// Runs PCRE2 on lines as shown and gives its results in cells instead of bytes. Compile builds the
// matcher, TSubject turns a line into UTF-8 with the byte at which each cell starts, and
// FindInSubject maps the starting cell to a byte, matches, and maps the offsets back. All searches
// of one matcher write into the same match data, so offsets must be copied out before the next
// match, and two threads must not search with one matcher at once. The code unit width has to be
// defined before pcre2.h, which picks its 8-bit functions by it.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "search/RegexMatcher.h"

#include <pcre2.h>

#include <algorithm>

#include "utf8/Codec.h"
#include "utf8/Cp437.h"

namespace search {

// Owns the code and the match data made to fit its groups. The destructor frees both, so a copy
// would free them twice.
struct TRegexMatcher::TCompiled {
  TCompiled(pcre2_code* c) : code(c), data(pcre2_match_data_create_from_pattern(c, nullptr)) {}
  ~TCompiled() {
    pcre2_match_data_free(data);
    pcre2_code_free(code);
  }
  TCompiled(const TCompiled&) = delete;
  TCompiled& operator=(const TCompiled&) = delete;

  pcre2_code* code;
  pcre2_match_data* data;  // the last match's offsets
};

namespace {

// As the start of a backward search, the end of the line. Forwards it lies past every cell and
// finds nothing.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

std::string MessageOf(int code) {
  PCRE2_UCHAR buffer[256];
  const int length = pcre2_get_error_message(code, buffer, sizeof buffer);
  // PCRE2 gives a negative length for an unknown code or a message that does not fit; the text is
  // then "?".
  return length < 0 ? std::string("?") : std::string(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
}

}  // namespace

std::string RegexErrorText(const TRegexError& error) {
  // The offset counts from 0, the box from 1: offset 2 is shown as "Zeichen 3".
  return "Ungültiger regulärer Ausdruck an Zeichen " + std::to_string(error.offset + 1) + ": " + error.message;
}

TRegexMatcher::TRegexMatcher(std::unique_ptr<TCompiled> compiled) : compiled_(std::move(compiled)) {}
// Defaulted here and not in the header, because unique_ptr can delete TCompiled only where the
// type is complete.
TRegexMatcher::~TRegexMatcher() = default;

std::variant<std::unique_ptr<TRegexMatcher>, TRegexError> TRegexMatcher::Compile(std::string_view pattern,
                                                                              bool caseSensitive) {
  int error = 0;
  PCRE2_SIZE offset = 0;
  // UTF makes a match step by characters instead of bytes; UCP lets classes such as \w take in
  // letters like "ä".
  const std::uint32_t options = PCRE2_UTF | PCRE2_UCP | (caseSensitive ? 0 : PCRE2_CASELESS);
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), options, &error,
                                   &offset, nullptr);
  if (!code) {
    // PCRE2 reports a byte offset, so the characters before it are counted: "ä(" fails at byte 3,
    // which is character offset 2.
    const std::size_t before = std::min<std::size_t>(offset, pattern.size());
    return TRegexError{MessageOf(error), utf8::Decode(pattern.substr(0, before)).size()};
  }
  // Without a JIT (or where it refuses) the interpreter matches alike.
  pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
  // The constructor is private, so make_unique cannot call it.
  return std::unique_ptr<TRegexMatcher>(new TRegexMatcher(std::make_unique<TCompiled>(code)));
}

// A line in UTF-8: ASCII as it stands, other lines with where each of their cells starts.
struct TRegexMatcher::TSubject {
  // An ASCII line is only viewed, not copied, so the line must outlive the subject.
  explicit TSubject(const TShownText& line) {
    if (line.kind == TShownText::Kind::ascii) {
      text = line.bytes;
      return;
    }
    cellStarts.emplace();
    if (line.kind == TShownText::Kind::glyphs)
      for (const char b : line.bytes) Add(utf8::Cp437Glyph(static_cast<unsigned char>(b)));
    else
      for (const char32_t ch : line.characters) Add(ch);
    // Set after the last Add, since appending may move the buffer. A copied subject would still
    // view the buffer of the first, hence no copies.
    text = encoded;
  }
  TSubject(const TSubject&) = delete;
  TSubject& operator=(const TSubject&) = delete;

  // For "aäb" the cells start at bytes 0, 1 and 3: cell 2 gives 3, and any cell from 3 on gives 4,
  // the end.
  std::size_t ByteOf(std::size_t cell) const {
    if (!cellStarts) return std::min(cell, text.size());
    return cell < cellStarts->size() ? (*cellStarts)[cell] : text.size();
  }
  // The first cell that starts at or after the byte. The end of the text gives the number of
  // cells, so the end of a match converts like its start.
  std::size_t CellOf(std::size_t byte) const {
    if (!cellStarts) return byte;
    return static_cast<std::size_t>(std::lower_bound(cellStarts->begin(), cellStarts->end(), byte) - cellStarts->begin());
  }

  std::string_view text;
  std::string encoded;
  std::optional<std::vector<std::size_t>> cellStarts;  // none: ASCII, a byte a cell

 private:
  void Add(char32_t ch) {
    cellStarts->push_back(encoded.size());
    utf8::Append(encoded, ch);
  }
};

std::optional<TCellMatch> TRegexMatcher::FindInSubject(const TSubject& subject, std::size_t from,
                                                       bool backwards) const {
  const std::string_view text = subject.text;
  // The first match that starts at or after the byte, as [start, end) in bytes. The
  // subject's UTF-8 is checked on the first call only.
  std::uint32_t checked = 0;
  const auto next = [&](std::size_t start) -> std::optional<std::pair<std::size_t, std::size_t>> {
    if (start > text.size()) return std::nullopt;
    // NOTEMPTY passes over empty matches: "a*" in "bab" finds the "a" at byte 1, not nothing at 0.
    // A negative result is no match or an error such as a limit reached; both count as not found.
    const int got = pcre2_match(compiled_->code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), start,
                                PCRE2_NOTEMPTY | checked, compiled_->data, nullptr);
    checked = PCRE2_NO_UTF_CHECK;
    if (got < 0) return std::nullopt;
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(compiled_->data);
    return std::pair{static_cast<std::size_t>(ovector[0]), static_cast<std::size_t>(ovector[1])};
  };
  const auto found = [&](std::pair<std::size_t, std::size_t> match) {
    const std::size_t first = subject.CellOf(match.first);
    return TCellMatch{first, subject.CellOf(match.second) - first};
  };
  if (!backwards) {
    // ByteOf would turn a cell past the end into the end itself, so such a start is refused first.
    if (from > subject.CellOf(text.size())) return std::nullopt;
    const auto match = next(subject.ByteOf(from));
    return match ? std::optional(found(*match)) : std::nullopt;
  }
  const std::size_t last = from == kNone ? text.size() : subject.ByteOf(from);
  std::optional<std::pair<std::size_t, std::size_t>> best;
  // PCRE2 searches only forwards, so the matches are walked from the start of the line and the
  // last one starting no later than `last` is kept. Each step goes one cell past the start of the
  // previous match, so overlapping ones count: "aa" in "aaaa" from cell 2 tries 0, 1 and 2 and
  // keeps 2. Stepping by cells keeps the start on a character boundary, which PCRE2 requires once
  // its UTF check is off.
  for (auto match = next(0); match && match->first <= last; match = next(subject.ByteOf(subject.CellOf(match->first) + 1)))
    best = match;
  return best ? std::optional(found(*best)) : std::nullopt;
}

std::optional<TCellMatch> TRegexMatcher::Find(const TShownText& line, std::size_t from, bool backwards) const {
  return FindInSubject(TSubject(line), from, backwards);
}

std::vector<TCellMatch> TRegexMatcher::FindAll(const TShownText& line) const {
  const TSubject subject(line);
  std::vector<TCellMatch> matches;
  // Goes on at the end of each match, so matches do not overlap: "aa" in "aaaa" gives columns 0
  // and 2. The loop moves on because no match is empty.
  for (auto match = FindInSubject(subject, 0, false); match;
       match = FindInSubject(subject, match->column + match->length, false))
    matches.push_back(*match);
  return matches;
}

}  // namespace search
