#include "host/terminal/TerminalWriter.h"

#include "host/cells/CellMarks.h"
#include "host/cells/CellRow.h"
#include "host/cells/PrintableGlyph.h"
#include "utf8/Codec.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace host {
namespace {

constexpr std::string_view kResetAndClear = "\x1B[0m\x1B[H\x1B[2J";
// Skipped cells are drawn again instead of moving the cursor when that is shorter.
constexpr int kLongestGap = 4;

// CGA colour order (blue, green, red bits) to ANSI order (red, green, blue bits).
int AnsiColour(int cga) { return ((cga & 1) << 2) | (cga & 2) | ((cga & 4) >> 2); }

// SGR code of a CGA colour 0-15: 30-37 / 90-97 for the foreground, 40-47 / 100-107 for
// the background.
int ColourCode(int cga, bool background) {
  const int base = (cga & 8 ? 90 : 30) + (background ? 10 : 0);
  return base + AnsiColour(cga & 7);
}

std::string CursorPosition(int x, int y) {
  return "\x1B[" + std::to_string(y + 1) + ";" + std::to_string(x + 1) + "H";
}

// A control sequence with one parameter, left out where it is 1 (every one used here
// has that default).
std::string Csi(int n, char final) {
  return n == 1 ? std::string("\x1B[") + final : "\x1B[" + std::to_string(n) + final;
}

constexpr int kMinimumBand = 2;      // rows
constexpr long kScrollCost = 16;     // bytes a scroll takes, about
constexpr int kMovedRowSlack = 2;    // cells of a moved row that may differ (a scroll bar)
// Erasing inside a row costs the erase and the move past it.
constexpr int kShortestErase = 4, kShortestEraseInRow = 10;

struct Band {
  int top = 0, bottom = -1, shift = 0;  // rows top..bottom of the new frame were shift rows lower
  long gain = 0;                        // cells that need no drawing
};

int EqualCells(const std::vector<Cell>& now, const std::vector<Cell>& before, int cols, int row, int from) {
  const auto a = now.begin() + static_cast<std::ptrdiff_t>(row) * cols;
  const auto b = before.begin() + static_cast<std::ptrdiff_t>(from) * cols;
  int equal = 0;
  for (int x = 0; x < cols; ++x) equal += a[x] == b[x] ? 1 : 0;
  return equal;
}

// A few distinct columns spread across a row, looked at first.
struct SampleColumns {
  explicit SampleColumns(int cols) : count(std::min(cols, static_cast<int>(at.size()))) {
    for (int i = 0; i < count; ++i) at[static_cast<std::size_t>(i)] = i * cols / count;
  }
  std::array<int, 8> at{};
  int count;
};

// Whether row of now may be row `from` of before moved (at most the slack of cells
// differ): the sample columns are looked at first, which rules out most pairs.
bool MayHaveMoved(const std::vector<Cell>& now, const std::vector<Cell>& before, int cols, const SampleColumns& samples,
                  int row, int from) {
  const auto a = now.begin() + static_cast<std::ptrdiff_t>(row) * cols;
  const auto b = before.begin() + static_cast<std::ptrdiff_t>(from) * cols;
  int differing = 0;
  for (int i = 0; i < samples.count; ++i) {
    const int x = samples.at[static_cast<std::size_t>(i)];
    differing += a[x] == b[x] ? 0 : 1;
  }
  return differing <= kMovedRowSlack;
}

// The band of full-width rows that moved by the same number of rows and saves the most
// drawing: the cells it brings into place, less those of the rows it scrolls in, which
// must then be drawn whole. An empty band when none is worth a scroll.
Band MovedBand(const std::vector<Cell>& now, const std::vector<Cell>& before, ScreenSize size) {
  std::vector<long> inPlaceBefore(static_cast<std::size_t>(size.rows) + 1, 0);  // cells in place above each row
  for (int y = 0; y < size.rows; ++y)
    inPlaceBefore[static_cast<std::size_t>(y) + 1] = inPlaceBefore[static_cast<std::size_t>(y)] + EqualCells(now, before, size.cols, y, y);
  const auto inPlace = [&](int from, int to) {  // rows from..to-1
    from = std::clamp(from, 0, size.rows), to = std::clamp(to, 0, size.rows);
    return from < to ? inPlaceBefore[static_cast<std::size_t>(to)] - inPlaceBefore[static_cast<std::size_t>(from)] : 0;
  };
  const SampleColumns samples(size.cols);
  Band best;
  for (int shift = 2 - size.rows; shift <= size.rows - 2; ++shift) {
    if (shift == 0) continue;
    int runTop = -1;
    long runGain = 0;
    for (int y = std::max(0, -shift); y < std::min(size.rows, size.rows - shift); ++y) {
      const long here = inPlace(y, y + 1);
      // A row wholly in place gains nothing by moving (most rows of a small change).
      const long moved = here < size.cols && MayHaveMoved(now, before, size.cols, samples, y, y + shift)
                             ? EqualCells(now, before, size.cols, y, y + shift)
                             : 0;
      if (moved < size.cols - kMovedRowSlack || moved <= here) {
        runTop = -1;
        continue;
      }
      if (runTop < 0) {
        runTop = y;
        runGain = 0;
      }
      runGain += moved - here;
      const long scrolledIn = shift > 0 ? inPlace(y + 1, y + 1 + shift) : inPlace(runTop + shift, runTop);
      if (runGain - scrolledIn > best.gain && y - runTop + 1 >= kMinimumBand)
        best = {runTop, y, shift, runGain - scrolledIn};
    }
  }
  return best.gain > kScrollCost ? best : Band{};
}

// A wide character that the writer sends once for its two cells; the cells of one that
// is not whole are drawn one by one.
bool WideAt(const std::vector<Cell>& cells, int cols, int x, int y) {
  const std::span<const Cell> row(cells.data() + static_cast<std::ptrdiff_t>(y) * cols, static_cast<std::size_t>(cols));
  return IsWideStart(row, x) && CellWidth(row[static_cast<std::size_t>(x)].ch) == 2;
}

// The glyph of a cell drawn alone: the rest of a wide character that is not whole is a blank.
char32_t NarrowGlyph(const Cell& cell) { return cell.style & kWideRest ? U' ' : PrintableGlyph(cell.ch); }

}  // namespace

void TerminalWriter::invalidate() {
  shown_.clear();
  unknownRows_.clear();
  size_ = {0, 0};
  at_ = {};
  attr_ = -1;
  underline_ = false;
  alternate_ = -1;
  cursorState_ = -1;
}

std::string TerminalWriter::render(const std::vector<Cell>& cells, ScreenSize size, int cursorX, int cursorY,
                                   bool cursorVisible) {
  std::string out;
  if (size.cols <= 0 || size.rows <= 0 || cells.size() != static_cast<std::size_t>(size.cols) * size.rows) return out;
  const bool inside = cursorX >= 0 && cursorY >= 0 && cursorX < size.cols && cursorY < size.rows;
  const bool visible = cursorVisible && inside;
  if (!visible && cursorState_ != 0) {
    out += cursor_.hide;
    cursorState_ = 0;
  }
  const bool full = size != size_;
  if (full) {
    out += kResetAndClear;
    at_ = {0, 0};
    attr_ = -1;
    underline_ = false;
    size_ = size;
    shown_.assign(cells.size(), Cell{});
  }
  unknownRows_.resize(static_cast<std::size_t>(size.rows), false);
  if (!full && features_.scrollRegion) scrollMovedBand(out, cells);
  for (int y = 0; y < size.rows; ++y) {
    for (int x = 0; x < size.cols; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * size.cols + x;
      if (!full && !unknownRows_[static_cast<std::size_t>(y)] && cells[i] == shown_[i]) continue;
      if (x > 0 && WideAt(cells, size.cols, x - 1, y)) --x;  // drawn with its first cell
      if (const int erased = eraseBlanks(out, cells, x, y)) {
        x += erased - 1;
        continue;
      }
      moveTo(out, cells, x, y);
      x += drawRun(out, cells, x, y, full) - 1;
    }
  }
  shown_ = cells;
  std::fill(unknownRows_.begin(), unknownRows_.end(), false);
  // Whatever writes to the terminal next starts in its normal character set.
  if (alternate_ == 1) useAlternate(out, false);
  if (visible) {
    moveTo(out, cells, cursorX, cursorY);
    if (cursorState_ != 1) out += cursor_.show;
    cursorState_ = 1;
  }
  return out;
}

void TerminalWriter::scrollMovedBand(std::string& out, const std::vector<Cell>& cells) {
  const Band band = MovedBand(cells, shown_, size_);
  if (band.bottom < band.top) return;
  const int shift = band.shift, count = std::abs(shift);
  const int regionTop = shift > 0 ? band.top : band.top + shift;
  const int regionBottom = shift > 0 ? band.bottom + shift : band.bottom;
  out += "\x1B[" + std::to_string(regionTop + 1) + ";" + std::to_string(regionBottom + 1) + "r";
  out += Csi(count, shift > 0 ? 'S' : 'T');
  out += "\x1B[r";
  at_ = {};  // setting the region took the cursor home
  std::vector<Cell> scrolled = shown_;
  const auto row = [&](std::vector<Cell>& v, int y) { return v.begin() + static_cast<std::ptrdiff_t>(y) * size_.cols; };
  for (int y = band.top; y <= band.bottom; ++y) std::copy_n(row(shown_, y + shift), size_.cols, row(scrolled, y));
  const int exposedTop = shift > 0 ? band.bottom + 1 : regionTop;
  const int exposedBottom = shift > 0 ? regionBottom : band.top - 1;
  for (int y = exposedTop; y <= exposedBottom; ++y) unknownRows_[static_cast<std::size_t>(y)] = true;
  shown_ = std::move(scrolled);
}

int TerminalWriter::eraseBlanks(std::string& out, const std::vector<Cell>& cells, int x, int y) {
  const auto at = [&](int cx) -> const Cell& { return cells[static_cast<std::size_t>(y) * size_.cols + cx]; };
  if (!features_.backColorErase || at(x).ch != U' ' || at(x).style != 0 || at(x).mark != 0) return 0;
  int end = x;
  while (end < size_.cols && at(end) == at(x)) ++end;
  const int run = end - x;
  const bool toRowEnd = end == size_.cols;
  if (run < (toRowEnd ? kShortestErase : kShortestEraseInRow)) return 0;
  moveTo(out, cells, x, y);
  setAttribute(out, at(x).attr, false);
  out += toRowEnd ? std::string("\x1B[K") : Csi(run, 'X');
  std::copy_n(cells.begin() + static_cast<std::ptrdiff_t>(y) * size_.cols + x, run,
              shown_.begin() + static_cast<std::ptrdiff_t>(y) * size_.cols + x);
  return run;
}

int TerminalWriter::drawRun(std::string& out, const std::vector<Cell>& cells, int x, int y, bool full) {
  const Cell& cell = cells[static_cast<std::size_t>(y) * size_.cols + x];
  const int width = WideAt(cells, size_.cols, x, y) ? 2 : 1;
  drawCell(out, cell, width);
  if (width == 2) return 2;
  if (cell.style != 0 || cell.mark != 0) return 1;
  const bool rowUnknown = full || unknownRows_[static_cast<std::size_t>(y)];
  // Tmux and others repeat nothing but ASCII, whatever the terminal type says.
  if (features_.repeatCharacter && cell.ch >= 0x20 && cell.ch < 0x7F) return 1 + repeatAscii(out, cells, x, y, rowUnknown);
  return 1 + copyGlyph(out, cells, x, y, rowUnknown);
}

// The equal cells after the one drawn at (x, y), up to the last one that needs drawing,
// by rep where that is shorter than drawing them.
int TerminalWriter::repeatAscii(std::string& out, const std::vector<Cell>& cells, int x, int y, bool rowUnknown) {
  const std::size_t row = static_cast<std::size_t>(y) * size_.cols;
  const Cell& cell = cells[row + x];
  int repeats = 0;
  for (int n = 1; x + n < size_.cols && cells[row + x + n] == cell; ++n)
    if (rowUnknown || cells[row + x + n] != shown_[row + x + n]) repeats = n;
  if (repeats == 0) return 0;
  const std::string repeat = Csi(repeats, 'b');
  if (repeat.size() >= static_cast<std::size_t>(repeats)) return 0;
  out += repeat;
  advance(repeats);
  return repeats;
}

// The equal cells right after the one drawn at (x, y) that need drawing, as copies of its
// bytes (a desktop's pattern, a frame's line).
int TerminalWriter::copyGlyph(std::string& out, const std::vector<Cell>& cells, int x, int y, bool rowUnknown) {
  const std::size_t row = static_cast<std::size_t>(y) * size_.cols;
  const Cell& cell = cells[row + x];
  if (CellWidth(cell.ch) != 1) return 0;
  const TerminalCharset::Glyph glyph = charset_.encode(PrintableGlyph(cell.ch), 1);
  const std::string_view bytes = glyph.view();
  int copies = 0;
  for (int n = 1; x + n < size_.cols && cells[row + x + n] == cell && (rowUnknown || cells[row + x + n] != shown_[row + x + n]);
       ++n) {
    out += bytes;
    copies = n;
  }
  advance(copies);
  return copies;
}

void TerminalWriter::drawCell(std::string& out, const Cell& cell, int width) {
  setAttribute(out, cell.attr, cell.style & kUnderline);
  const TerminalCharset::Glyph glyph = charset_.encode(width == 2 ? cell.ch : NarrowGlyph(cell), width);
  useAlternate(out, glyph.alternate);
  out += glyph.view();
  if (cell.mark && charset_.utf8() && !(cell.style & kWideRest))
    for (char32_t mark : MarksOf(cell))
      if (IsCombiningMark(mark)) utf8::Append(out, mark);
  advance(width);
}

void TerminalWriter::useAlternate(std::string& out, bool alternate) {
  if (charset_.utf8() || alternate_ == (alternate ? 1 : 0)) return;
  out += alternate ? charset_.enterAlternate() : charset_.leaveAlternate();
  alternate_ = alternate ? 1 : 0;
}

// At the last column the terminal's cursor stays, or wraps depending on the terminal.
void TerminalWriter::advance(int cells) {
  at_.x = at_.x + cells < size_.cols ? at_.x + cells : features_.lastColumnStays ? size_.cols - 1 : -1;
  if (at_.x < 0) at_.y = -1;
}

void TerminalWriter::moveTo(std::string& out, const std::vector<Cell>& cells, int x, int y) {
  if (at_ == Position{x, y}) return;
  const std::string jump = features_.columnMotion ? ShortestMove(x, y) : CursorPosition(x, y);
  if (!redrawGap(out, cells, x, y, jump.size())) out += jump;
  at_ = {x, y};
}

// The shortest way from the cursor to (x, y): on its row by column, down its column, to
// the start of a lower row, elsewhere by position. Only escape sequences: no control
// byte but ESC reaches the terminal.
std::string TerminalWriter::ShortestMove(int x, int y) const {
  if (at_.x < 0 || at_.y < 0) return CursorPosition(x, y);
  if (at_.y == y) return Csi(x + 1, 'G');
  if (at_.y < y && at_.x == x) return Csi(y - at_.y, 'B');
  if (at_.y < y && x == 0) return Csi(y - at_.y, 'E');
  return CursorPosition(x, y);
}

// Draws the unchanged cells between the cursor and (x, y) on the same row when they need
// no attribute change and take at most `limit` bytes.
bool TerminalWriter::redrawGap(std::string& out, const std::vector<Cell>& cells, int x, int y, std::size_t limit) {
  if (at_.y != y || at_.x < 0 || at_.x > x || x - at_.x > kLongestGap) return false;
  std::string gap;
  for (int gx = at_.x; gx < x; ++gx) {
    const Cell& cell = cells[static_cast<std::size_t>(y) * size_.cols + gx];
    if (cell.attr != attr_ || cell.style != (underline_ ? kUnderline : 0) || cell.mark != 0) return false;
    const TerminalCharset::Glyph glyph = charset_.encode(PrintableGlyph(cell.ch), 1);
    if (glyph.alternate != (alternate_ == 1)) return false;
    gap += glyph.view();
  }
  if (gap.size() > limit) return false;
  out += gap;
  return true;
}

void TerminalWriter::setAttribute(std::string& out, std::uint8_t attr, bool underline) {
  if (attr == attr_ && underline == underline_) return;
  const int fg = attr & 0x0F, bg = attr >> 4;
  const bool fgChanged = attr_ < 0 || fg != (attr_ & 0x0F);
  const bool bgChanged = attr_ < 0 || bg != (attr_ >> 4);
  std::string codes;
  const auto add = [&](int code) { codes += (codes.empty() ? "" : ";") + std::to_string(code); };
  if (underline != underline_) add(underline ? 4 : 24);
  if (fgChanged) add(ColourCode(fg, false));
  if (bgChanged) add(ColourCode(bg, true));
  out += "\x1B[" + codes + 'm';
  attr_ = attr;
  underline_ = underline;
}

}  // namespace host
