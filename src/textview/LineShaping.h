// A stored line as the text window shows it, cell by cell. Text in Linux form is shown
// the way Linux tools show it: a tab advances to the next multiple of 8 columns; a
// character, a backspace and the same character is that character in bold, and an
// underscore, a backspace and a character is that character underlined. Text in DOS form
// shows every character as its glyph. Wide characters take two cells, zero-width ones
// join the cell before them.
#pragma once

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "host/cells/TerminalBackend.h"

namespace textview {

struct TLineColors {
  std::uint8_t normal;
  std::uint8_t bold;
};

struct TShapedLine {
  std::vector<host::Cell> cells;  // from column 0
  // columns[i]: the column at which stored character i (as TextCells counts them) is
  // shown; one more entry, the line's width, at the end.
  std::vector<std::size_t> columns;

  // The column of stored character `index`; the line's width for one past its end.
  std::size_t shownColumn(std::size_t index) const { return columns[std::min(index, columns.size() - 1)]; }
};

// CP437 text shows at most `maxCharacters` of its bytes.
TShapedLine ShapeLine(std::string_view line, bool utf8, bool linuxForm, TLineColors colors,
                      std::size_t maxCharacters = std::string_view::npos);

// A line longer than this is shaped, and measured, a piece at a time.
inline constexpr std::size_t kShapedPiece = 64 * 1024;

// A piece of a line too long to be shaped whole, shaped from shown column `column` on
// (where its tabs stop), and its width in cells.
TShapedLine ShapePiece(std::string_view piece, bool utf8, bool linuxForm, TLineColors colors, std::uint64_t column);
std::size_t PieceWidth(std::string_view piece, bool utf8, bool linuxForm, std::uint64_t column);
// Its width, and whether a wide character is among its cells.
struct TPieceSize {
  std::size_t width = 0;
  bool wide = false;
};
TPieceSize MeasurePiece(std::string_view piece, bool utf8, bool linuxForm, std::uint64_t column);
// Whether a wide character is among the cells.
bool HoldsWide(std::span<const host::Cell> cells);
// Whether each byte of a piece shows as one cell (no UTF-8 beyond ASCII, no tab or
// backspace of the Linux form): it may then end anywhere.
bool OneCellEach(std::string_view piece, bool utf8, bool linuxForm);
// Where a piece of a line may end, within `bytes`, without changing how the line shows:
// before an ASCII byte (no UTF-8 sequence, composition or reordering of marks crosses
// it) that neither is nor follows a backspace (no overstrike crosses it); failing one,
// before a character. bytes.size() when there is no such place.
std::size_t PieceEnd(std::string_view bytes, bool utf8);
// The first piece of the bytes of a line from some place on: at most kShapedPiece bytes,
// ended where PieceEnd finds unless they all fit.
std::string_view FirstPiece(std::string_view bytes, bool utf8);

// The line's width as shown, in cells.
std::size_t ShownWidth(std::string_view line, bool utf8, bool linuxForm, std::size_t maxCharacters = std::string_view::npos);

// Whether a text holds only printable ASCII characters and line ends, which show alike as
// UTF-8 and as CP437, in either form.
bool IsPlainText(std::string_view text);
// Whether bytes are all printable ASCII, each showing as itself.
bool IsPrintableAscii(std::string_view bytes);

// Whether a text holds a tab or a backspace, which the Linux form shapes.
bool HasTabOrBackspace(std::string_view text);

// Whether a text is in Linux form: its first line ends in a line feed alone (not in a
// carriage return, nor at a Ctrl-Z or the end).
bool StartsLinuxForm(std::string_view text);

}  // namespace textview
