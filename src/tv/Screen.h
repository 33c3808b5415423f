// The screen grid that every view draws into, and its way to the terminal.
#pragma once

#include <chrono>
#include <optional>
#include <span>
#include <vector>

#include "host/cells/EventQueue.h"
#include "host/cells/TerminalBackend.h"
#include "tv/Objects.h"

namespace tv {

using host::Cell;

class TScreen {
 public:
  // The backend is owned by the caller and outlives the screen's use of it.
  static void attach(host::Display* display, host::Input* input);
  static void detach();
  static bool attached() { return display_ != nullptr; }

  static int width() { return width_; }
  static int height() { return height_; }
  static Cell& at(int x, int y) { return cells_[static_cast<size_t>(y) * width_ + x]; }
  static const std::vector<Cell>& cells() { return cells_; }
  static std::span<Cell> row(int y) { return std::span(cells_).subspan(static_cast<size_t>(y) * width_, static_cast<size_t>(width_)); }
  static bool inside(int x, int y) { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  // Takes the display's size (after a resize); the grid is blanked.
  static void resize();
  static void setCursor(int x, int y, bool visible);
  // Sends the grid to the display, but for the cells inside `kept`, which stay as the
  // display shows them (cells not final yet).
  static void flush(std::span<const TRect> kept = {});
  static void bell();
  // Events given back come first, then the input's.
  static std::optional<host::InputEvent> poll(std::chrono::milliseconds timeout);
  // An event already there, given back or typed, without waiting.
  static std::optional<host::InputEvent> pollNow();
  // As poll, and ends the wait when one of `watched` is ready (see host::Input); an event
  // given back comes at once, with every `watched` left not ready.
  static std::optional<host::InputEvent> pollWatching(std::chrono::milliseconds timeout, std::span<pollfd> watched);
  // Gives events taken with poll back, to be polled again before any others, in order.
  static void giveBack(const host::EventQueue& events);
  static void flushInput();
  // See host::Input.
  static bool takeQueuedKey();
  static void typeAhead(std::string_view bytes);

  // Monochrome screens (video mode 7) show attributes the monochrome way.
  static void setMonochrome(bool mono) { mono_ = mono; }
  static bool monochrome() { return mono_; }

  static host::Display* display() { return display_; }
  static host::Input* input() { return input_; }

 private:
  static inline host::Display* display_ = nullptr;
  static inline host::Input* input_ = nullptr;
  static inline host::EventQueue givenBack_;
  static inline int width_ = 80;
  static inline int height_ = 25;
  static inline std::vector<Cell> cells_ = std::vector<Cell>(80 * 25);
  static void present(const std::vector<Cell>& grid);
  // Keeps `grid` as sent, but for the `kept` areas, which keep what was sent before.
  static void takeAsSent(const std::vector<Cell>& grid, std::span<const TRect> kept);
  static inline std::vector<Cell> sent_;  // what the display was sent last
  static inline int cursorX_ = 0, cursorY_ = 0;
  static inline bool cursorVisible_ = false;
  static inline bool mono_ = false;
};

// The attribute a monochrome screen shows for a colour attribute.
uchar MonochromeAttr(uchar attr);

}  // namespace tv
