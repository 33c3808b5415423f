/*
 * Checks the one-line text input in two ways: the editing cases send keys straight to its handler
 * and compare the resulting text, and the screen cases look at scrolling, colours, glyphs and the
 * cursor. Its length limit counts UTF-8 bytes, its view counts screen cells, and its editing works
 * on whole characters, so the three are tested with text in which they differ.
 */
#include <gtest/gtest.h>

#include "HeadlessApp.h"
#include "utf8/Codec.h"
#include "tv/Dialog.h"
#include "tv/InputLine.h"
#include "tv/Keys.h"

using namespace tv;
using testing_support::HeadlessScreen;

namespace {

KeyDownEvent Key(ushort code, uchar shift = 0) { return {code, 0, shift}; }
// ASCII characters also appear in the key code; others have code 0 and are carried by the
// character field alone.
KeyDownEvent Typed(char32_t ch) { return {static_cast<ushort>(ch < 0x80 ? ch : 0), ch, 0}; }

// The keys are applied in order to the start text. maxBytes limits bytes, so "ä" uses two of them.
struct EditCase {
  const char* start;
  std::vector<KeyDownEvent> keys;
  const char* result;
  std::size_t maxBytes = 64;
};

void PrintTo(const EditCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(std::string(c.start)) << " to " << ::testing::PrintToString(std::string(c.result));
}

class InputLineEditing : public ::testing::TestWithParam<EditCase> {};

TEST_P(InputLineEditing, GivesTheText) {
  TDialog dialog(TRect(0, 0, 40, 5), "");
  TInputLine* line = dialog.insert(std::make_unique<TInputLine>(TRect(1, 1, 11, 2), GetParam().maxBytes));
  // Set after the insertion, and the text comes up selected with the cursor at its end; the cases
  // build on that.
  line->setData(GetParam().start);
  for (const KeyDownEvent& key : GetParam().keys) {
    TEvent event;
    event.what = evKeyDown;
    event.keyDown = key;
    line->handleEvent(event);
    // The line has to consume each key, even one that changes nothing because the text is full.
    EXPECT_EQ(event.what, evNothing);
  }
  EXPECT_EQ(line->getData(), GetParam().result);
}

// Ins switches to overwriting, so X and Y replace "ab". Shift-Left twice selects "cd", which Z
// replaces. Ctrl-Left stops behind the slash, at the start of "lib". In the last case "ä" needs
// two bytes where one is left, so it is dropped whole.
INSTANTIATE_TEST_SUITE_P(
    Keys, InputLineEditing,
    ::testing::Values(EditCase{"abc", {Typed('x')}, "x"},  // selected on focus: typing replaces
                      EditCase{"abc", {Key(kbEnd), Typed('d')}, "abcd"},
                      EditCase{"abc", {Key(kbHome), Key(kbDel)}, "bc"},
                      EditCase{"abc", {Key(kbBack)}, ""},
                      EditCase{"abc", {Key(kbLeft), Key(kbBack)}, "ac"},
                      EditCase{"abc", {Key(kbHome), Key(kbRight), Typed(U'ä'), Typed(U'€')}, "aä€bc"},
                      EditCase{"abc", {Key(kbHome), Key(kbIns), Typed('X'), Typed('Y')}, "XYc"},
                      EditCase{"abcd", {Key(kbEnd), Key(kbLeft, kbLeftShift), Key(kbLeft, kbLeftShift), Typed('Z')},
                               "abZ"},
                      EditCase{"/usr/lib", {Key(kbEnd), Key(kbCtrlLeft), Typed('_')}, "/usr/_lib"},
                      EditCase{"grün", {Key(kbEnd), Key(kbLeft), Key(kbBack)}, "grn"},
                      EditCase{"a\xff\xfe", {Key(kbEnd), Key(kbBack)}, "a\xff"},  // raw bytes are characters
                      EditCase{"abcdef", {}, "abcd", 4},
                      EditCase{"abcä", {}, "abc", 4},  // cut before a character that does not fit
                      EditCase{"abc", {Key(kbEnd), Typed(U'ä')}, "abc", 4}));

struct OnScreen {
  HeadlessScreen screen;
  std::unique_ptr<TApplication> app = testing_support::MakePlainApplication();
  TInputLine* line = nullptr;

  // The desktop owns the dialog and the dialog owns the line, so the plain pointer is valid while
  // both stay open. The line has ten cells: one at each side for the scroll arrows, eight for
  // text.
  explicit OnScreen(const char* text) {
    TDialog* dialog = TProgram::deskTop->insert(std::make_unique<TDialog>(TRect(0, 0, 30, 5), ""));
    line = dialog->insert(std::make_unique<TInputLine>(TRect(2, 2, 12, 3), 200));
    line->setData(text);
  }
  // The line's cells on the screen: the dialog's origin is (0, 1) on the screen.
  std::string cells() {
    screen.row(3);
    std::string out;
    for (int x = 2; x < 12; ++x) utf8::Append(out, screen.display().charAt(x, 3));
    return out;
  }
  // Calls the line's handler directly, without the application's loop.
  void press(ushort code) {
    TEvent event;
    event.what = evKeyDown;
    event.keyDown = Key(code);
    line->handleEvent(event);
  }
};

TEST(InputLineScreen, LongTextScrollsWithArrowsAtTheSides) {
  OnScreen s("abcdefghijklmnopqrstuvwxyz");
  // The cursor is behind the "z" in the last cell, so the view has scrolled by 26 - 8 = 18 letters
  // and begins with "s".
  EXPECT_EQ(s.cells(), "◄stuvwxyz ");
  EXPECT_EQ(s.screen.attr(2, 3), 0x1A);
  EXPECT_EQ(s.screen.attr(3, 3), 0x2F) << "selected text";
  // Home scrolls back to the start and drops the selection, so the colour of the first text cell
  // changes as well.
  s.press(kbHome);
  EXPECT_EQ(s.cells(), " abcdefgh►");
  EXPECT_EQ(s.screen.attr(3, 3), 0x1F);
  EXPECT_EQ(s.screen.attr(11, 3), 0x1A);
}

TEST(InputLineScreen, ControlCharactersAndInvalidBytesShowAsGlyphs) {
  OnScreen s("a\x01\xfe\x7f");
  s.press(kbHome);
  // The three bytes after "a" take one cell each, including 0xFE, which is not valid UTF-8.
  EXPECT_EQ(s.cells(), " a☺■⌂     ");
}

// Wide characters take two cells each: the view, the cursor and the scrolling count cells.
TEST(InputLineScreen, WideCharactersTakeTwoCells) {
  OnScreen s("日本語のファイル.txt");
  s.press(kbHome);
  EXPECT_EQ(s.cells(), " 日 本 語 の ►");  // the rest of each wide character is a blank cell
  s.press(kbRight);
  s.press(kbRight);
  s.screen.row(3);
  // The line's column 2, one cell for the arrow, and two characters of two cells each.
  EXPECT_EQ(s.screen.display().cursorX(), 2 + 1 + 4);
  s.press(kbEnd);
  // The text is 20 cells long, so 12 are scrolled off: six whole wide characters. Two wide ones
  // and ".txt" fill the eight that remain.
  EXPECT_EQ(s.cells(), "◄イ ル .txt ");
  EXPECT_EQ(s.screen.display().cursorX(), 2 + 1 + 8);
}

}  // namespace
