// A search's matcher over a kept line of a text as the window shows it: bytes shown as
// CP437 glyphs, ASCII, or UTF-8 characters composed as TextCharacters composes them; cells counted as TextCells
// counts them. What search, the marks of the matches in view and a filter of lines ask.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "search/LineMatcher.h"

namespace textview {

class TTextLines;

// The match at or after cell `from` of line n (backwards: the last at or before it).
[[nodiscard]] std::optional<search::TCellMatch> FindInShownLine(const search::TLineMatcher& matcher, TTextLines& lines,
                                                                std::uint64_t n, std::size_t from, bool backwards);

// The match at or after cell `from` of bytes of a line as it shows them, with or without
// UTF-8 (a part of a line too long to be kept whole).
[[nodiscard]] std::optional<search::TCellMatch> FindInShownBytes(const search::TLineMatcher& matcher,
                                                                 std::string_view bytes, bool utf8, std::size_t from);

// Every match of line n from its start, each after the one before it ends.
[[nodiscard]] std::vector<search::TCellMatch> MatchesInShownLine(const search::TLineMatcher& matcher, TTextLines& lines,
                                                                 std::uint64_t n);

}  // namespace textview
