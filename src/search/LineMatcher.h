// What a search (or a filter) asks of one line as the text window shows it: whether the
// search's text stands in it, and where, in cells.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace search {

// A match in a line: its first cell and its length in cells.
struct TCellMatch {
  std::size_t column = 0;
  std::size_t length = 0;
  bool operator==(const TCellMatch&) const = default;
};

// A line as it shows: bytes shown one cell each as their CP437 glyphs, ASCII
// characters, or characters.
struct TShownText {
  enum class Kind { glyphs, ascii, characters };
  Kind kind = Kind::ascii;
  std::string_view bytes;          // glyphs and ASCII
  std::u32string_view characters;  // characters
};

class TLineMatcher {
 public:
  virtual ~TLineMatcher() = default;

  // The match that starts at or after cell `from`, or with `backwards` the last that
  // starts at or before it; nothing when there is none.
  [[nodiscard]] virtual std::optional<TCellMatch> Find(const TShownText& line, std::size_t from,
                                                       bool backwards) const = 0;
  // Every match from the line's start, each after the one before it ends.
  [[nodiscard]] virtual std::vector<TCellMatch> FindAll(const TShownText& line) const;
};

}  // namespace search
