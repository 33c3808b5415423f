// Turns frames of cells into the bytes that bring a terminal from the frame shown last to
// the new one: only changed cells, cursor moves only where a cell is skipped, colour codes
// only where the attribute changes, each glyph in the terminal's character set (a wide
// character once, for its two cells). Pure: the caller writes the bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/cells/TerminalBackend.h"
#include "host/terminal/TerminalCharset.h"

namespace host {

// The strings that show and hide the cursor; the terminal's own ones when it has them.
struct CursorStrings {
  std::string hide = "\x1B[?25l";
  std::string show = "\x1B[?25h";
};

// What the terminal can do beyond drawing cells, each in its ANSI form (from terminfo).
struct WriterFeatures {
  bool scrollRegion = false;    // csr with indn and rin: a band of rows scrolls by k rows
  bool columnMotion = false;    // hpa (CSI n G): shorter cursor moves on a row
  bool backColorErase = false;  // bce with el and ech: blanks erased in the current colour
  bool lastColumnStays = false; // automatic margins are off: writing the last column does not wrap
  bool repeatCharacter = false; // rep (CSI n b): the ASCII character just drawn, n times more
};

class TerminalWriter {
 public:
  explicit TerminalWriter(CursorStrings cursor = {}, WriterFeatures features = {}, TerminalCharset charset = {})
      : cursor_(std::move(cursor)), features_(features), charset_(std::move(charset)) {}

  // The bytes that show `cells` (row by row, size.cols * size.rows of them) with the
  // cursor at (cursorX, cursorY) when visible. Empty when nothing changed.
  std::string render(const std::vector<Cell>& cells, ScreenSize size, int cursorX, int cursorY, bool cursorVisible);

  // Forgets what the terminal shows: the next frame is drawn in full on a cleared screen.
  void invalidate();

 private:
  struct Position {
    int x = -1, y = -1;  // -1: not known
    bool operator==(const Position&) const = default;
  };

  // A band of rows that moved up or down since the last frame is scrolled by the
  // terminal instead of drawn again.
  void scrollMovedBand(std::string& out, const std::vector<Cell>& cells);
  // Erases a run of blanks from (x, y) to the row's end or before other cells; the cells
  // it took care of, or 0.
  int eraseBlanks(std::string& out, const std::vector<Cell>& cells, int x, int y);
  // Draws the cell at (x, y) and the equal cells after it that need drawing: an ASCII
  // glyph repeated (rep) where that is shorter, any other glyph's bytes copied. Answers
  // the cells drawn.
  int drawRun(std::string& out, const std::vector<Cell>& cells, int x, int y, bool full);
  int repeatAscii(std::string& out, const std::vector<Cell>& cells, int x, int y, bool rowUnknown);
  int copyGlyph(std::string& out, const std::vector<Cell>& cells, int x, int y, bool rowUnknown);
  void drawCell(std::string& out, const Cell& cell, int width);
  void useAlternate(std::string& out, bool alternate);
  void advance(int cells);
  void moveTo(std::string& out, const std::vector<Cell>& cells, int x, int y);
  std::string ShortestMove(int x, int y) const;
  bool redrawGap(std::string& out, const std::vector<Cell>& cells, int x, int y, std::size_t limit);
  void setAttribute(std::string& out, std::uint8_t attr, bool underline);

  CursorStrings cursor_;
  WriterFeatures features_;
  TerminalCharset charset_;
  std::vector<Cell> shown_;
  std::vector<bool> unknownRows_;  // rows scrolled in: what they show is not known
  ScreenSize size_{0, 0};
  Position at_;  // where the terminal's cursor stands
  int attr_ = -1;  // the attribute the terminal draws with; -1: not known
  bool underline_ = false;  // whether it underlines (known with attr_)
  int alternate_ = -1;  // 1 in the alternate character set, 0 not, -1 not known
  int cursorState_ = -1;  // 0 hidden, 1 visible, -1 not known
};

}  // namespace host
