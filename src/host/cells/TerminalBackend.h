// The two narrow interfaces between the framework and a terminal: a display that takes
// whole frames of cells, and an input source that yields decoded events.
#pragma once

#include <poll.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace host {

// Cell styles beside the attribute.
inline constexpr std::uint8_t kUnderline = 0x01;  // drawn with the terminal's underline
inline constexpr std::uint8_t kWide = 0x02;       // ch takes this cell and the next
inline constexpr std::uint8_t kWideRest = 0x04;   // the second cell of the wide character before it

// One screen cell: a Unicode code point and a text-mode attribute byte
// (background high nibble, foreground low nibble), its style, and a combining mark
// drawn with the character. Eight bytes.
struct Cell {
  char32_t ch = U' ';
  std::uint8_t attr = 0x07;
  std::uint8_t style = 0;
  char16_t mark = 0;  // a combining mark of the BMP, or the marks' entry (CellMarks.h); 0 for none
  bool operator==(const Cell&) const = default;
};

struct ScreenSize {
  int cols = 80;
  int rows = 25;
  bool operator==(const ScreenSize&) const = default;
};

// Input as the framework wants it. Keys carry the BIOS key code (scan code in the high
// byte, character in the low byte) and, for printable input, the Unicode character.
struct InputEvent {
  enum class Kind { None, Key, MouseDown, MouseUp, MouseMove, MouseWheel, Resize };
  Kind kind = Kind::None;
  std::uint16_t keyCode = 0;
  char32_t text = 0;          // printable character typed, 0 for none
  std::uint8_t shiftState = 0;  // 01h right shift, 02h left shift, 04h ctrl, 08h alt
  int x = 0;                  // mouse column, 0-based
  int y = 0;                  // mouse row, 0-based
  std::uint8_t buttons = 0;   // 1 = left button held
  bool doubleClick = false;
  int wheel = 0;              // a wheel notch: -1 up, +1 down
};

class Display {
 public:
  virtual ~Display() = default;
  virtual ScreenSize size() const = 0;
  // Shows the frame: cells row by row, size().cols * size().rows of them.
  virtual void present(const std::vector<Cell>& cells, int cursorX, int cursorY, bool cursorVisible) = 0;
  virtual void bell() = 0;
  // Forget the last frame, so the next present sends every cell (after the screen was
  // used by something else).
  virtual void invalidate() = 0;
  // Leave the terminal as it was found (suspend) and take it again (resume).
  virtual void suspend() = 0;
  virtual void resume() = 0;
};

class Input {
 public:
  virtual ~Input() = default;
  // Waits at most `timeout` for an event; nothing when none came.
  virtual std::optional<InputEvent> poll(std::chrono::milliseconds timeout) = 0;
  // As poll, and the wait also ends, with nothing, when one of `watched` is readable or
  // hung up: their revents tell which. Input that is waiting comes first.
  virtual std::optional<InputEvent> pollWatching(std::chrono::milliseconds timeout, std::span<pollfd> watched) = 0;
  // An event already there, without waiting: a look at the keyboard while work runs.
  virtual std::optional<InputEvent> pollNow() { return poll(std::chrono::milliseconds(0)); }
  // Drops every event typed so far.
  virtual void flush() = 0;
  // Takes the first key among the events already read, if there is one; the others stay.
  virtual bool takeQueuedKey() = 0;
  // Bytes the terminal sent while something else read it: read as if they came now.
  virtual void typeAhead(std::string_view bytes) = 0;
};

struct Terminal {
  std::unique_ptr<Display> display;
  std::unique_ptr<Input> input;
};

}  // namespace host
