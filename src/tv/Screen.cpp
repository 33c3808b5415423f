#include "tv/Screen.h"

namespace tv {

void TScreen::attach(host::Display* display, host::Input* input) {
  display_ = display;
  input_ = input;
  resize();
}

void TScreen::detach() {
  display_ = nullptr;
  input_ = nullptr;
}

void TScreen::resize() {
  if (display_) {
    const host::ScreenSize s = display_->size();
    width_ = std::max(s.cols, 1);
    height_ = std::max(s.rows, 1);
  }
  cells_.assign(static_cast<size_t>(width_) * height_, Cell{});
}

void TScreen::setCursor(int x, int y, bool visible) {
  cursorX_ = x;
  cursorY_ = y;
  cursorVisible_ = visible;
}

void TScreen::flush() {
  if (!display_) return;
  if (!mono_) {
    display_->present(cells_, cursorX_, cursorY_, cursorVisible_);
    return;
  }
  std::vector<Cell> shown = cells_;
  for (Cell& c : shown) c.attr = MonochromeAttr(c.attr);
  display_->present(shown, cursorX_, cursorY_, cursorVisible_);
}

void TScreen::bell() {
  if (display_) display_->bell();
}

std::optional<host::InputEvent> TScreen::poll(std::chrono::milliseconds timeout) {
  if (!input_) return std::nullopt;
  return input_->poll(timeout);
}

void TScreen::flushInput() {
  if (input_) input_->flush();
}

uchar MonochromeAttr(uchar attr) {
  // Light backgrounds become reverse video, bright foregrounds bright, blue underline.
  const uchar bg = (attr >> 4) & 0x07;
  const uchar fg = attr & 0x0F;
  if (attr == 0x08) return 0x00;
  if (bg >= 0x02 && bg != 0x04 && bg != 0x01) return fg >= 0x08 && fg != 0x08 ? 0x78 : 0x70;
  if (fg == 0x01 || fg == 0x09) return 0x01;
  return fg >= 0x08 ? 0x0F : 0x07;
}

}  // namespace tv
