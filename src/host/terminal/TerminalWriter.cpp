#include "host/terminal/TerminalWriter.h"

#include "host/terminal/Utf8.h"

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

}  // namespace

void TerminalWriter::invalidate() {
  shown_.clear();
  size_ = {0, 0};
  at_ = {};
  attr_ = -1;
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
    size_ = size;
  }
  for (int y = 0; y < size.rows; ++y) {
    for (int x = 0; x < size.cols; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * size.cols + x;
      if (!full && cells[i] == shown_[i]) continue;
      moveTo(out, cells, x, y);
      drawCell(out, cells[i]);
    }
  }
  shown_ = cells;
  if (visible) {
    moveTo(out, cells, cursorX, cursorY);
    if (cursorState_ != 1) out += cursor_.show;
    cursorState_ = 1;
  }
  return out;
}

void TerminalWriter::drawCell(std::string& out, const Cell& cell) {
  setAttribute(out, cell.attr);
  AppendUtf8(out, PrintableGlyph(cell.ch));
  // At the last column the terminal's cursor stays or wraps, depending on the terminal.
  at_.x = at_.x + 1 < size_.cols ? at_.x + 1 : -1;
  if (at_.x < 0) at_.y = -1;
}

void TerminalWriter::moveTo(std::string& out, const std::vector<Cell>& cells, int x, int y) {
  if (at_ == Position{x, y}) return;
  const std::string jump = CursorPosition(x, y);
  if (!redrawGap(out, cells, x, y, jump.size())) out += jump;
  at_ = {x, y};
}

// Draws the unchanged cells between the cursor and (x, y) on the same row when they need
// no attribute change and take at most `limit` bytes.
bool TerminalWriter::redrawGap(std::string& out, const std::vector<Cell>& cells, int x, int y, std::size_t limit) {
  if (at_.y != y || at_.x < 0 || at_.x > x || x - at_.x > kLongestGap) return false;
  std::string gap;
  for (int gx = at_.x; gx < x; ++gx) {
    const Cell& cell = cells[static_cast<std::size_t>(y) * size_.cols + gx];
    if (cell.attr != attr_) return false;
    AppendUtf8(gap, PrintableGlyph(cell.ch));
  }
  if (gap.size() > limit) return false;
  out += gap;
  return true;
}

void TerminalWriter::setAttribute(std::string& out, std::uint8_t attr) {
  if (attr == attr_) return;
  const int fg = attr & 0x0F, bg = attr >> 4;
  const bool fgChanged = attr_ < 0 || fg != (attr_ & 0x0F);
  const bool bgChanged = attr_ < 0 || bg != (attr_ >> 4);
  out += "\x1B[";
  if (fgChanged) out += std::to_string(ColourCode(fg, false));
  if (fgChanged && bgChanged) out += ';';
  if (bgChanged) out += std::to_string(ColourCode(bg, true));
  out += 'm';
  attr_ = attr;
}

}  // namespace host
