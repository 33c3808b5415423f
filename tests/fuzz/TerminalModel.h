// A terminal as the frame writer's output drives it, accepting only what the writer may
// send: UTF-8 glyphs (no C0 or C1 control, no DEL, no invalid sequence), cursor
// positions, clear, colours in the 16 CGA colours and cursor show and hide. Anything
// else, a glyph drawn in unknown colours or one that relies on how the terminal wraps
// at the last column, breaks a check.
#pragma once

#include <string_view>
#include <vector>

#include "host/cells/TerminalBackend.h"

namespace fuzz {

class TerminalModel {
 public:
  // A cell whose content the writer has not set since the screen was cleared.
  static constexpr host::Cell kUnknown{0, 0};

  // A terminal of that size whose contents, colours and cursor are unknown.
  explicit TerminalModel(host::ScreenSize size);

  // A resize: contents and cursor position unknown, colours and cursor visibility kept.
  void Resize(host::ScreenSize size);

  void Run(std::string_view bytes);

  const std::vector<host::Cell>& Cells() const { return cells_; }
  // The terminal's cursor stands on cell (x, y), not at a pending wrap.
  bool CursorAt(int x, int y) const { return x_ == x && y_ == y && !pendingWrap_; }
  // -1 while nothing has been said about it.
  int CursorVisible() const { return visible_; }

 private:
  std::size_t RunSequence(std::string_view bytes);
  void ControlSequence(std::string_view parameters, char final);
  void SelectGraphicRendition(std::string_view parameters);
  void Draw(char32_t glyph);

  host::ScreenSize size_;
  std::vector<host::Cell> cells_;
  int x_ = -1, y_ = -1;        // -1: not known
  bool pendingWrap_ = false;   // a glyph was drawn in the last column
  int foreground_ = -1, background_ = -1;  // CGA colours, -1: not known
  int visible_ = -1;
};

}  // namespace fuzz
