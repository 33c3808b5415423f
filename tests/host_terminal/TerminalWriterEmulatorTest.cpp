// The writer's bytes fed to a real terminal emulator (libvterm): after every frame the
// emulator must show exactly that frame, cell by cell, with its colours and cursor.
#include <vterm.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "host/cells/CellRow.h"
#include "host/terminal/TerminalWriter.h"
#include "host/cells/PrintableGlyph.h"

namespace host {
namespace {

constexpr ScreenSize kSize{20, 8};
constexpr WriterFeatures kEverything{true, true, true, true, true};
constexpr WriterFeatures kScrollAlone{true, false, false, false, false};
constexpr WriterFeatures kRepeatAlone{false, false, false, false, true};

struct VTermDeleter {
  void operator()(VTerm* vt) const { vterm_free(vt); }
};

// The emulator's colour index of an SGR colour the writer sends (CGA order, bright +8).
int EmulatorColour(int cga) { return ((cga & 1) << 2) | (cga & 2) | ((cga & 4) >> 2) | (cga & 8); }

class Emulator {
 public:
  explicit Emulator(bool utf8 = true) : vt_(vterm_new(kSize.rows, kSize.cols)) {
    vterm_set_utf8(vt_.get(), utf8 ? 1 : 0);
    screen_ = vterm_obtain_screen(vt_.get());
    vterm_screen_reset(screen_, 1);
    Feed("\x1b[?7l");  // as the terminal is taken: no automatic margins
  }
  void Feed(const std::string& bytes) { vterm_input_write(vt_.get(), bytes.data(), bytes.size()); }

  // Empty when the emulator shows the frame; otherwise where it does not.
  std::string Differences(const std::vector<Cell>& frame) const {
    std::string differences;
    for (int y = 0; y < kSize.rows; ++y) {
      for (int x = 0; x < kSize.cols; ++x) {
        const Cell& want = frame[static_cast<std::size_t>(y) * kSize.cols + x];
        VTermScreenCell cell{};
        vterm_screen_get_cell(screen_, VTermPos{y, x}, &cell);
        const char32_t shown = cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
        const bool colours = VTERM_COLOR_IS_INDEXED(&cell.fg) && VTERM_COLOR_IS_INDEXED(&cell.bg) &&
                             cell.fg.indexed.idx == EmulatorColour(want.attr & 0x0F) &&
                             cell.bg.indexed.idx == EmulatorColour(want.attr >> 4);
        // The rest of a wide character is the emulator's too, and shows nothing of its own.
        const bool wide = want.style & kWide;
        const bool same = want.style & kWideRest
                              ? cell.chars[0] == static_cast<std::uint32_t>(-1)
                              : shown == (wide ? want.ch : PrintableGlyph(want.ch)) && (cell.width == 2) == wide &&
                                    cell.chars[1] == want.mark && colours &&
                                    (cell.attrs.underline != 0) == ((want.style & kUnderline) != 0);
        if (!same) differences += "(" + std::to_string(x) + "," + std::to_string(y) + ") ";
      }
    }
    return differences;
  }

  VTermPos Cursor() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_.get()), &pos);
    return pos;
  }

 private:
  std::unique_ptr<VTerm, VTermDeleter> vt_;
  VTermScreen* screen_ = nullptr;
};

using Frame = std::vector<Cell>;

// Rows of text under a "window": row y shows line top + y, a scroll bar in the last
// column with its thumb at `thumb`, blanks after the text.
Frame TextFrame(int top, int thumb = 1) {
  Frame frame(static_cast<std::size_t>(kSize.cols) * kSize.rows, Cell{U' ', 0x1E});
  for (int y = 0; y < kSize.rows; ++y) {
    const std::string text = "Zeile " + std::to_string(top + y);
    for (std::size_t x = 0; x < text.size(); ++x) frame[static_cast<std::size_t>(y) * kSize.cols + x].ch = text[x];
    frame[static_cast<std::size_t>(y) * kSize.cols + kSize.cols - 1] = {y == thumb ? U'■' : U'▒', 0x31};
  }
  return frame;
}

// The frame with a menu bar on row 0 and a status line on the last row, which stay.
Frame WithBars(Frame frame) {
  for (int x = 0; x < kSize.cols; ++x) {
    frame[static_cast<std::size_t>(x)] = {x == 2 ? U'≡' : U' ', 0x70};
    frame[static_cast<std::size_t>(kSize.rows - 1) * kSize.cols + x] = {x == 1 ? U'F' : U' ', 0x70};
  }
  return frame;
}

// A desktop of one repeated glyph (ASCII on the upper rows) with a box of `width` cells
// from column `left` on rows 2 to 4, so that runs of equal cells end before it, after it
// and at the last column.
Frame DesktopFrame(int left, int width) {
  Frame frame(static_cast<std::size_t>(kSize.cols) * kSize.rows, Cell{U'░', 0x71});
  std::fill_n(frame.begin(), kSize.cols * kSize.rows / 2, Cell{U'.', 0x71});
  for (int y = 2; y <= 4; ++y)
    for (int x = left; x < std::min(left + width, kSize.cols); ++x)
      frame[static_cast<std::size_t>(y) * kSize.cols + x] = {y == 3 ? U'=' : U' ', 0x1F};
  return frame;
}

void ExpectShownAfterEach(const std::vector<Frame>& frames, WriterFeatures features) {
  TerminalWriter writer({}, features);
  Emulator emulator;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const int cursorX = static_cast<int>(i % kSize.cols), cursorY = static_cast<int>(i % kSize.rows);
    emulator.Feed(writer.render(frames[i], kSize, cursorX, cursorY, true));
    EXPECT_EQ(emulator.Differences(frames[i]), "") << "frame " << i;
    EXPECT_EQ(emulator.Cursor().col, cursorX) << "frame " << i;
    EXPECT_EQ(emulator.Cursor().row, cursorY) << "frame " << i;
  }
}

TEST(TerminalWriterEmulator, ScrolledFramesShowExactly) {
  struct Case {
    const char* name;
    std::vector<Frame> frames;
  };
  const std::vector<Case> cases = {
      {"down by one, whole screen", {TextFrame(0), TextFrame(1), TextFrame(2)}},
      {"down by k and up again", {TextFrame(0), TextFrame(4), TextFrame(1), TextFrame(0)}},
      {"a band between the bars", {WithBars(TextFrame(0)), WithBars(TextFrame(1)), WithBars(TextFrame(3)),
                                   WithBars(TextFrame(2))}},
      {"the scroll bar's thumb moves too", {TextFrame(0, 1), TextFrame(1, 2), TextFrame(3, 5), TextFrame(1, 1)}},
      {"no shift at all", {TextFrame(0), TextFrame(0, 3), TextFrame(0, 3)}},
      {"a page and more", {TextFrame(0), TextFrame(7), TextFrame(30), TextFrame(29)}},
      {"runs of one glyph", {DesktopFrame(4, 6), DesktopFrame(0, 20), DesktopFrame(12, 8), DesktopFrame(3, 2),
                             DesktopFrame(19, 1), TextFrame(0), DesktopFrame(5, 5)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectShownAfterEach(c.frames, kEverything);
    ExpectShownAfterEach(c.frames, kScrollAlone);
    ExpectShownAfterEach(c.frames, kRepeatAlone);
    ExpectShownAfterEach(c.frames, {});
  }
}

TEST(TerminalWriterEmulator, RandomFramesShowExactly) {
  std::mt19937 random(1234);
  std::vector<Frame> frames;
  Frame frame = WithBars(TextFrame(0));
  for (int step = 0; step < 200; ++step) {
    switch (random() % 5) {
      case 0: frame = WithBars(TextFrame(static_cast<int>(random() % 40), static_cast<int>(random() % kSize.rows))); break;
      case 1:
        for (int n = 0; n < 5; ++n)
          frame[random() % frame.size()] = {static_cast<char32_t>(U'a' + random() % 26), static_cast<std::uint8_t>(random() % 256)};
        break;
      case 2: {
        const int y = static_cast<int>(random() % kSize.rows), x = static_cast<int>(random() % kSize.cols);
        const std::uint8_t attr = static_cast<std::uint8_t>(random() % 256);
        for (int cx = x; cx < kSize.cols; ++cx) frame[static_cast<std::size_t>(y) * kSize.cols + cx] = {U' ', attr};
        break;
      }
      case 3: frame = DesktopFrame(static_cast<int>(random() % kSize.cols), static_cast<int>(random() % 8)); break;
      default: frame = TextFrame(static_cast<int>(step % 7)); break;
    }
    frames.push_back(frame);
  }
  ExpectShownAfterEach(frames, kEverything);
  ExpectShownAfterEach(frames, kScrollAlone);
  ExpectShownAfterEach(frames, kRepeatAlone);
}

// Rows of a frame written as text through the cell model: wide characters take two
// cells, and one that a later text covers in half becomes a blank.
Frame WideFrame(std::mt19937& random) {
  static const std::u32string kTexts[] = {U"日本語ABC|", U"A😀B|", U"e\u0301x", U"漢字", U"äöü", U"ab"};
  Frame frame(static_cast<std::size_t>(kSize.cols) * kSize.rows, Cell{U' ', 0x1E});
  for (int n = 0; n < 12; ++n) {
    const int y = static_cast<int>(random() % kSize.rows), x = static_cast<int>(random() % kSize.cols);
    const std::span<Cell> row(frame.data() + static_cast<std::ptrdiff_t>(y) * kSize.cols, kSize.cols);
    const auto attr = static_cast<std::uint8_t>(0x10 + random() % 0x70);
    const std::uint8_t style = random() % 3 == 0 ? kUnderline : 0;
    int cx = x;
    for (char32_t ch : kTexts[random() % std::size(kTexts)])
      if (cx < kSize.cols) cx += PutChar(row, cx, x, kSize.cols, ch, attr, style);
  }
  return frame;
}

TEST(TerminalWriterEmulator, WideCharactersAndUnderlineShowExactly) {
  std::mt19937 random(99);
  std::vector<Frame> frames;
  for (int step = 0; step < 60; ++step) frames.push_back(step % 10 == 9 ? TextFrame(step) : WideFrame(random));
  ExpectShownAfterEach(frames, kEverything);
  ExpectShownAfterEach(frames, kScrollAlone);
  ExpectShownAfterEach(frames, kRepeatAlone);
  ExpectShownAfterEach(frames, {});
}

// A terminal of the ASCII codeset with the alternate character set of xterm: lines are
// drawn in it, everything else that ASCII lacks is a question mark, two for a wide
// character. Not one byte above 7Fh reaches it.
TEST(TerminalWriterEmulator, AsciiTerminalGetsLinesFromTheAlternateSet) {
  const TerminalCharset ascii = TerminalCharset::ForCodeset(
      "ANSI_X3.4-1968", {"``aaffggjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~", "\x1b(0", "\x1b(B"});
  struct Row {
    std::u32string drawn, shown;
  };
  const Row rows[] = {
      {U"╔═[■]═╗ Grüße", U"┌─[#]─┐ Gr??e"},
      {U"║░▒▓ ║ 日本|x", U"│▒▒▒ │ ????|x"},
      {U"╟──┼─╢ €·A😀B═", U"├──┼─┤ ??A??B─"},
  };
  Frame frame(static_cast<std::size_t>(kSize.cols) * kSize.rows, Cell{U' ', 0x1E});
  Frame expected = frame;
  for (int y = 0; y < static_cast<int>(std::size(rows)); ++y) {
    const std::span<Cell> row(frame.data() + static_cast<std::ptrdiff_t>(y) * kSize.cols, kSize.cols);
    int x = 0;
    for (char32_t ch : rows[y].drawn) x += PutChar(row, x, 0, kSize.cols, ch, 0x1E);
    for (std::size_t i = 0; i < rows[y].shown.size(); ++i) expected[static_cast<std::size_t>(y) * kSize.cols + i].ch = rows[y].shown[i];
  }
  for (const WriterFeatures features : {kEverything, WriterFeatures{}}) {
    TerminalWriter writer({}, features, ascii);
    Emulator emulator(false);
    const std::string bytes = writer.render(frame, kSize, 3, 4, true);
    emulator.Feed(bytes);
    EXPECT_EQ(emulator.Differences(expected), "");
    EXPECT_EQ(emulator.Cursor().col, 3);
    EXPECT_TRUE(std::none_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }));
    EXPECT_GT(bytes.rfind("\x1b(B"), bytes.rfind("\x1b(0")) << "the normal set at the end of the frame";
  }
}

}  // namespace
}  // namespace host
