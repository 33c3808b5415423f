/*
 * Runs real shell commands inside a small region of the screen and checks what they leave there.
 * Each test queues its input first, because Run returns only when the child has been served to its
 * end or a resize came in. The region's rows are then compared, and most tests also check that the
 * cells around it are unchanged.
 */
#include "archive/ShellChild.h"

#include <gtest/gtest.h>

#include <string>

#include "ShellScreen.h"
#include "archive/ShellHooks.h"
#include "tv/Keys.h"
#include "tv/Screen.h"

namespace archive {
namespace {

using tv::TScreen;

// The window (0, 0)-(20, 8): a region of 18 x 6 cells at columns 1..18, rows 2..7.
class ShellChildTest : public testing::ShellScreen {
 protected:
  ShellChildTest() { SetShellRegion(0, 0, 20, 8); }

  // Runs command as the shell window does; true when a resize came in.
  bool Run(const std::string& command, const std::vector<std::string>& names = {}) {
    ShellHooks hooks;
    ClearAndHomeRegion();
    auto child = StartShellChild(command, names);
    // ASSERT_NE cannot be used in a function that returns a value, hence the separate return
    // before the child is dereferenced.
    EXPECT_NE(child, nullptr);
    if (!child) return false;
    ChildOutputTranslator translator;
    return ServeShellChild(*child, translator).resized;
  }

  std::u32string Row(int regionRow) const { return RegionRows().at(regionRow); }
};

std::u32string Padded(std::u32string text) {
  text.resize(18, U' ');
  return text;
}

TEST_F(ShellChildTest, OutputLongerThanTheRegionScrollsInsideIt) {
  Run("i=1; while [ $i -le 20 ]; do echo \"Zeile $i\"; i=$((i+1)); done; stty size");
  EXPECT_EQ(Row(0), Padded(U"Zeile 17"));
  EXPECT_EQ(Row(3), Padded(U"Zeile 20"));
  EXPECT_EQ(Row(4), Padded(U"6 18"));
  EXPECT_EQ(Row(5), Padded(U""));
  EXPECT_TRUE(OutsideUntouched());
  EXPECT_EQ(display_.frame(), TScreen::cells());  // shown as it came
}

TEST_F(ShellChildTest, EscapeSequencesAndRawControlBytesStayInTheRegion) {
  Run("printf '\\033[2J\\033[999;999H\\033]0;t\\007\\033[31m\\001\\233\\302\\205\\033c\\033[1;40H\\033[?1049h"
      "\\033[3;1H\\rx\\t|\\b\\b*'");
  EXPECT_TRUE(OutsideUntouched());
  for (const host::Cell& cell : TScreen::cells()) {
    EXPECT_FALSE(cell.ch < 0x20 || cell.ch == 0x7F || (cell.ch >= 0x80 && cell.ch < 0xA0)) << int(cell.ch);
  }
  // The tab moves from column 1 to 8, where | is written. Two backspaces lead from column 9 to 7,
  // and * goes there.
  EXPECT_EQ(Row(2), Padded(U"x      *|"));  // tab expanded to the next stop, backspace moved back
}

TEST_F(ShellChildTest, KeysTypedWhileItRunsReachTheChild) {
  input_.pushKey(0x246A, U'j');
  input_.pushKey(0x1E61, U'a');
  input_.pushKey(tv::kbEnter);
  host::InputEvent resize;
  resize.kind = host::InputEvent::Kind::Resize;
  input_.push(resize);
  // The resize is queued after the keys, so the answer is already typed when it makes Run return
  // true.
  EXPECT_TRUE(Run("printf 'Überschreiben? '; read answer; echo \"<$answer>\""));
  EXPECT_EQ(Row(0), Padded(U"Überschreiben? ja"));
  EXPECT_EQ(Row(1), Padded(U"<ja>"));
}

TEST_F(ShellChildTest, CtrlCStopsAChildThatWritesWithoutPause) {
  input_.pushKey(tv::kbCtrlC);
  // `yes` does not end by itself, so Run returns only if the key is read while output keeps
  // coming.
  Run("yes Zeile");
  EXPECT_EQ(Row(0), Padded(U"Zeile"));
  EXPECT_TRUE(OutsideUntouched());
}

TEST_F(ShellChildTest, NamesArriveAsData) {
  Run("printf '%s|'", {"-n; echo PWNED", "$(echo PWNED) 'q'"});
  // printf repeats its format for each name. The first takes 15 cells with its bar, so the second
  // wraps after three characters, its $( ) still unexpanded.
  EXPECT_EQ(Row(0), U"-n; echo PWNED|$(e");
  EXPECT_EQ(Row(1), Padded(U"cho PWNED) 'q'|"));
}

}  // namespace
}  // namespace archive
