// The frame writer on frames of any cells, sizes and cursors: a model terminal driven by
// the bytes written must then show every cell as its printable glyph in its attribute,
// and the cursor where it was asked for. The model refuses every raw control byte, C1
// code point and invalid UTF-8, and every escape sequence the writer does not make.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "TerminalModel.h"
#include "host/terminal/TerminalWriter.h"
#include "host/cells/PrintableGlyph.h"

namespace {

using fuzz::Check;
using host::Cell;
using host::ScreenSize;

struct Frame {
  ScreenSize size;
  std::vector<Cell> cells;
  int cursorX = 0, cursorY = 0;
  bool cursorVisible = false;
  bool operator==(const Frame&) const = default;
};

// Controls, DEL and C1, printable ASCII, or any 32-bit value.
char32_t AnyCharacter(FuzzedDataProvider& input) {
  switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0: return input.ConsumeIntegralInRange<char32_t>(0, 0x1F);
    case 1: return input.ConsumeIntegralInRange<char32_t>(0x7F, 0xA0);
    case 2: return input.ConsumeIntegralInRange<char32_t>(0x20, 0x7E);
    default: return input.ConsumeIntegral<char32_t>();
  }
}

ScreenSize AnySize(FuzzedDataProvider& input) {
  return {input.ConsumeIntegralInRange(1, 12), input.ConsumeIntegralInRange(1, 6)};
}

// The frame before with some cells changed (all of them when the size changes).
Frame NextFrame(const Frame& before, FuzzedDataProvider& input) {
  Frame frame = before;
  if (input.ConsumeIntegralInRange(0, 15) == 0) {
    frame.size = AnySize(input);
    frame.cells.assign(static_cast<std::size_t>(frame.size.cols) * frame.size.rows, Cell{});
  }
  const auto changes = input.ConsumeIntegralInRange<std::size_t>(0, frame.cells.size());
  for (std::size_t i = 0; i < changes; ++i) {
    Cell& cell = frame.cells[input.ConsumeIntegralInRange<std::size_t>(0, frame.cells.size() - 1)];
    cell = {AnyCharacter(input), input.ConsumeIntegral<std::uint8_t>()};
  }
  frame.cursorX = input.ConsumeIntegralInRange(-1, frame.size.cols);
  frame.cursorY = input.ConsumeIntegralInRange(-1, frame.size.rows);
  frame.cursorVisible = input.ConsumeBool();
  return frame;
}

void CheckShown(const fuzz::TerminalModel& terminal, const Frame& frame) {
  for (std::size_t i = 0; i < frame.cells.size(); ++i) {
    const Cell& cell = frame.cells[i];
    Check(terminal.Cells()[i] == Cell{host::PrintableGlyph(cell.ch), cell.attr},
          "the terminal shows every cell as its glyph in its attribute");
  }
  const bool inside =
      frame.cursorX >= 0 && frame.cursorY >= 0 && frame.cursorX < frame.size.cols && frame.cursorY < frame.size.rows;
  const bool visible = frame.cursorVisible && inside;
  Check(terminal.CursorVisible() == visible, "the cursor is shown exactly when it is visible on the screen");
  Check(!visible || terminal.CursorAt(frame.cursorX, frame.cursorY), "the cursor stands where it was put");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  host::TerminalWriter writer;
  Frame shown;
  shown.size = AnySize(input);
  shown.cells.assign(static_cast<std::size_t>(shown.size.cols) * shown.size.rows, Cell{});
  fuzz::TerminalModel terminal(shown.size);
  for (bool first = true; input.remaining_bytes() > 0; first = false) {
    const Frame frame = NextFrame(shown, input);
    const bool invalidate = input.ConsumeIntegralInRange(0, 31) == 0;
    if (invalidate) {
      writer.invalidate();
      terminal = fuzz::TerminalModel(frame.size);
    } else if (frame.size != shown.size) {
      terminal.Resize(frame.size);
    }
    const std::string bytes =
        writer.render(frame.cells, frame.size, frame.cursorX, frame.cursorY, frame.cursorVisible);
    Check(first || invalidate || !(frame == shown) || bytes.empty(), "an unchanged frame sends nothing");
    terminal.Run(bytes);
    CheckShown(terminal, frame);
    shown = frame;
  }
  return 0;
}
