// Lines too long to be kept and shaped whole at each drawing (TTextLines::Shaped gives
// nothing for them), shaped a piece at a time as the whole line would be: tabs,
// overstrike and wide characters at any length, in bounded memory. Where the pieces
// walked start is noted for each line, so that a part far along one is found from the
// nearest place noted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "textview/LineShaping.h"

namespace textview {

class TLongLineShapes {
 public:
  // Up to `count` bytes of a line from `offset` (within the line) on; fewer only where
  // the line ends.
  using TLineBytes = std::function<std::string_view(std::uint64_t offset, std::size_t count)>;
  struct TLine {
    std::uint64_t key;  // one for each line while the text stays as it is
    TLineBytes read;
    bool utf8;
    bool linuxForm;
  };

  // The cells the line shows as.
  std::uint64_t Width(const TLine& line);
  // The shown column at which the byte at `offset` (within the line, at a character)
  // stands.
  std::uint64_t ColumnAt(const TLine& line, std::uint64_t offset);
  // Its cells from shown column `column` on, at most `count` of them.
  std::vector<host::Cell> Part(const TLine& line, std::uint64_t column, std::size_t count, TLineColors colors);
  // The line wrapped at `width` cells, broken into rows as a line shaped whole is
  // (RowStarts): how many rows it takes, and whether each but the last is `width` cells
  // (no wide character starts a row early).
  struct TRows {
    std::uint64_t count = 1;
    bool even = true;
  };
  TRows Rows(const TLine& line, std::size_t width);
  // The columns at which its rows start from row `row` on, at most `count` of them.
  std::vector<std::uint64_t> RowStarts(const TLine& line, std::size_t width, std::uint64_t row, std::size_t count);
  // The row that shows `column` (the last row for one past the line's end).
  std::uint64_t RowOf(const TLine& line, std::size_t width, std::uint64_t column);
  // The text changed: nothing noted serves again.
  void Forget() { walked_.clear(); }

 private:
  // A shown column and the byte of the line where it starts, at the start of a piece;
  // whether a wide character stands between it and the next place.
  struct TPlace {
    std::uint64_t column = 0;
    std::uint64_t offset = 0;
    bool wide = false;
  };
  // Of a line wrapped at one width, the row in which a place stands, and where that row
  // starts.
  struct TRowAt {
    std::uint64_t row = 0;
    std::uint64_t start = 0;
  };
  struct TWrapped {
    std::size_t width = 0;
    std::vector<TRowAt> atPlaces;  // one for each place, once the line is walked to its end
  };
  struct TWalked {
    std::vector<TPlace> places{TPlace{}};  // in order, from the line's start
    bool ended = false;                     // the last place is the line's end
    bool wide = false;                      // a wide character stands among the places walked
    std::vector<TWrapped> wrapped;          // at the widths last asked for
  };
  TWalked& Walked(std::uint64_t key);
  // The next piece of a line from `offset`; empty at its end.
  static std::string_view Piece(const TLine& line, std::uint64_t offset);
  // The place after a piece walked, and whether the piece holds a wide character.
  static void Note(TWalked& walked, TPlace place, bool wide);
  // The line walked to its end, its rows at `width` too.
  TWalked& WalkedWhole(const TLine& line);
  TWrapped& WrappedAt(const TLine& line, TWalked& walked, std::size_t width);
  // Each row that starts in the cells from place `place` to the next, from the row `at`
  // on, offered to `take` before `at` moves to it; false once it is refused.
  using TTake = std::function<bool(const TRowAt&)>;
  static bool BreakSpan(const TLine& line, const TWalked& walked, std::size_t place, std::size_t width, TRowAt& at,
                        const TTake& take);
  // The same for cells [first, end), given from `first` on (none of them wide when none
  // are given).
  static bool BreakCells(std::uint64_t first, std::uint64_t end, std::span<const host::Cell> cells, std::size_t width,
                         TRowAt& at, const TTake& take);

  std::unordered_map<std::uint64_t, TWalked> walked_;
};

}  // namespace textview
