// Lines too long to be kept and shaped whole at each drawing (TTextLines::Shaped gives
// nothing for them), shaped a piece at a time as the whole line would be: tabs,
// overstrike and wide characters at any length, in bounded memory. Where the pieces
// walked start is noted for each line, so that a part far along one is found from the
// nearest place noted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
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
  // The text changed: nothing noted serves again.
  void Forget() { walked_.clear(); }

 private:
  // A shown column and the byte of the line where it starts, at the start of a piece.
  struct TPlace {
    std::uint64_t column = 0;
    std::uint64_t offset = 0;
  };
  struct TWalked {
    std::vector<TPlace> places{TPlace{}};  // in order, from the line's start
    bool ended = false;                     // the last place is the line's end
  };
  TWalked& Walked(std::uint64_t key);
  // The next piece of a line from `offset`; empty at its end.
  static std::string_view Piece(const TLine& line, std::uint64_t offset);
  static void Note(TWalked& walked, TPlace place);

  std::unordered_map<std::uint64_t, TWalked> walked_;
};

}  // namespace textview
