// What a search (or a filter) asks of one line as the text window shows it: whether the
// search's text stands in it, and where, in cells.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace search {

// A match in a line: its first cell and its length in cells.
struct TCellMatch {
  std::size_t column = 0;
  std::size_t length = 0;
  bool operator==(const TCellMatch&) const = default;
};

class TLineMatcher {
 public:
  virtual ~TLineMatcher() = default;

  // The match that starts at or after cell `from`, or with `backwards` the last that
  // starts at or before it; nothing when there is none. A line is given as it shows:
  // bytes shown one cell each as their CP437 glyphs; ASCII characters; or characters.
  [[nodiscard]] virtual std::optional<TCellMatch> FindInGlyphs(std::string_view bytes, std::size_t from,
                                                               bool backwards) const = 0;
  [[nodiscard]] virtual std::optional<TCellMatch> FindInAscii(std::string_view ascii, std::size_t from,
                                                              bool backwards) const = 0;
  [[nodiscard]] virtual std::optional<TCellMatch> FindInCharacters(std::u32string_view characters, std::size_t from,
                                                                   bool backwards) const = 0;
};

}  // namespace search
