/*
 * Stands between the views and the terminal. Views draw into cells_; flush makes sent_ from it,
 * holding back the kept areas, and present passes that on, fitted to the display and mapped to
 * monochrome where needed. Input given back is queued in givenBack_ and answered before anything
 * from the device. Both display and input may be absent.
 */
#include "tv/Screen.h"

#include <algorithm>

namespace tv {
namespace {

// The grid cut or padded to the display's size, for a display whose size changed before
// the grid took it (the framework takes a resize only between events).
std::vector<Cell> FittedTo(const std::vector<Cell>& cells, int width, int height, host::ScreenSize size) {
  // Rows are copied singly because the two grids differ in row length. An 80 x 25 grid on a 100 x
  // 20 display gives 80 cells in each of 20 rows, with the right 20 columns blank.
  std::vector<Cell> fitted(static_cast<size_t>(std::max(size.cols, 0)) * std::max(size.rows, 0), Cell{});
  const int cols = std::min(width, size.cols), rows = std::min(height, size.rows);
  for (int y = 0; y < rows; ++y)
    std::copy_n(cells.begin() + static_cast<std::ptrdiff_t>(y) * width, cols,
                fitted.begin() + static_cast<std::ptrdiff_t>(y) * size.cols);
  return fitted;
}

// Copies the cells of `area` from one grid of the screen's size to another.
void CopyArea(const std::vector<Cell>& from, std::vector<Cell>& to, TRect area, int width, int height) {
  // Cutting the area to the grid keeps the offsets below in bounds when a view reaches past the
  // screen.
  area.intersect(TRect(0, 0, width, height));
  if (area.empty()) return;
  for (int y = area.a.y; y < area.b.y; ++y) {
    const auto row = static_cast<std::ptrdiff_t>(y) * width;
    std::copy(from.begin() + row + area.a.x, from.begin() + row + area.b.x, to.begin() + row + area.a.x);
  }
}

}  // namespace

void TScreen::attach(host::Display* display, host::Input* input) {
  display_ = display;
  input_ = input;
  // With nothing recorded as sent, areas kept at the first flush start out blank.
  sent_.clear();
  resize();
}

void TScreen::detach() {
  display_ = nullptr;
  input_ = nullptr;
  givenBack_.clear();
}

// The size is at least 1 x 1, and without a display the old one stays. The grid comes out blank,
// so the views must be drawn again.
void TScreen::resize() {
  if (display_) {
    const host::ScreenSize s = display_->size();
    width_ = std::max(s.cols, 1);
    height_ = std::max(s.rows, 1);
  }
  cells_.assign(static_cast<size_t>(width_) * height_, Cell{});
}

// Only stored; the display learns of it at the next present.
void TScreen::setCursor(int x, int y, bool visible) {
  cursorX_ = x;
  cursorY_ = y;
  cursorVisible_ = visible;
}

void TScreen::flush(std::span<const TRect> kept) {
  if (!display_) return;
  takeAsSent(cells_, kept);
  present(sent_);
}

void TScreen::takeAsSent(const std::vector<Cell>& grid, std::span<const TRect> kept) {
  if (kept.empty()) {
    sent_ = grid;
    return;
  }
  std::vector<Cell> next = grid;
  // A record of another size can't be read with the present row length, so it is replaced by
  // blanks.
  if (sent_.size() != next.size()) sent_.assign(next.size(), Cell{});
  for (const TRect& area : kept) CopyArea(sent_, next, area, width_, height_);
  sent_ = std::move(next);
}

// Needs a display; flush tests for one first.
void TScreen::present(const std::vector<Cell>& grid) {
  const host::ScreenSize size = display_->size();
  const bool fits = size.cols == width_ && size.rows == height_;
  if (fits && !mono_) {
    display_->present(grid, cursorX_, cursorY_, cursorVisible_);
    return;
  }
  // Works on a copy, so sent_ keeps its full size and its colours for the next flush.
  std::vector<Cell> shown = fits ? grid : FittedTo(grid, width_, height_, size);
  if (mono_)
    for (Cell& c : shown) c.attr = MonochromeAttr(c.attr);
  display_->present(shown, cursorX_, cursorY_, cursorVisible_);
}

void TScreen::bell() {
  if (display_) display_->bell();
}

std::optional<host::InputEvent> TScreen::poll(std::chrono::milliseconds timeout) {
  // A queued event is answered at once, whatever the timeout.
  if (!givenBack_.empty()) return pollNow();
  if (!input_) return std::nullopt;
  return input_->poll(timeout);
}

std::optional<host::InputEvent> TScreen::pollWatching(std::chrono::milliseconds timeout, std::span<pollfd> watched) {
  // The watched descriptors aren't polled in this case.
  if (!givenBack_.empty()) return pollNow();
  if (!input_) return std::nullopt;
  return input_->pollWatching(timeout, watched);
}

std::optional<host::InputEvent> TScreen::pollNow() {
  if (!givenBack_.empty()) {
    const host::InputEvent event = givenBack_.front();
    givenBack_.pop_front();
    return event;
  }
  return input_ ? input_->pollNow() : std::nullopt;
}

void TScreen::giveBack(const host::EventQueue& events) {
  // Put in front in their own order: giving back A and B while C waits yields A, B, C.
  givenBack_.insert(givenBack_.begin(), events.begin(), events.end());
}

void TScreen::flushInput() {
  givenBack_.clear();
  if (input_) input_->flush();
}

// The device is asked only if no given-back key was found, so one call takes at most one key.
bool TScreen::takeQueuedKey() { return host::TakeFirstKey(givenBack_) || (input_ && input_->takeQueuedKey()); }

void TScreen::typeAhead(std::string_view bytes) {
  if (input_) input_->typeAhead(bytes);
}

// For example, 0x3F becomes 0x78, 0x1F becomes 0x0F and 0x09 becomes 0x01.
uchar MonochromeAttr(uchar attr) {
  // Light backgrounds become reverse video, bright foregrounds bright, blue underline.
  const uchar bg = (attr >> 4) & 0x07;
  const uchar fg = attr & 0x0F;
  // Tested first, as the last line would otherwise turn it into bright 0x0F.
  if (attr == 0x08) return 0x00;
  // Black, blue and red backgrounds don't count as light. Foreground 8 is left out of the bright
  // ones, so 0x78 gives 0x70.
  if (bg >= 0x02 && bg != 0x04 && bg != 0x01) return fg >= 0x08 && fg != 0x08 ? 0x78 : 0x70;
  if (fg == 0x01 || fg == 0x09) return 0x01;
  return fg >= 0x08 ? 0x0F : 0x07;
}

}  // namespace tv
