/*
 * Feeds byte strings such as a child program writes through a ChildOutputTranslator into a small
 * screen region, then compares the region's text, the cursor and the surrounding cells with fixed
 * expectations. Show carries every run: it homes the region, installs the hooks, feeds the bytes,
 * finishes the translator and reads the rows. The table runs twice per case, as one block and byte
 * by byte, so sequences cut between Feed calls must give the same result. The hooks live only
 * inside Show, which the last test relies on.
 */
#include "archive/ChildOutputTranslator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellScreen.h"
#include "archive/ShellHooks.h"
#include "utf8/Cp437.h"
#include "tv/Screen.h"

namespace archive {
namespace {

using Rows = std::vector<std::u32string>;

// A 4 x 3 region at columns 2..5, rows 3..5, with the hooks installed over the screen BIOS.
class ChildOutputTranslatorTest : public testing::ShellScreen {
 protected:
  ChildOutputTranslatorTest() { SetRegion(2, 3, 5, 5); }

  // Finish has to come before the rows are read: the bytes E2 82 could still become a euro sign,
  // so they can turn into two glyphs only once the input is known to have ended.
  Rows Show(const std::string& bytes, bool byteByByte) {
    SetRegion(2, 3, 5, 5);
    ShellHooks hooks;
    ClearAndHomeRegion();
    ChildOutputTranslator translator;
    if (byteByByte) {
      for (const char byte : bytes) translator.Feed(std::string_view(&byte, 1));
    } else {
      translator.Feed(bytes);
    }
    translator.Finish();
    return RegionRows();
  }
};

std::u32string Glyph(unsigned char byte) { return std::u32string(1, utf8::Cp437Glyph(byte)); }

TEST_F(ChildOutputTranslatorTest, BytesBecomeConsoleOutput) {
  struct Case {
    const char* name;
    std::string bytes;
    Rows rows;
    std::pair<int, int> cursor;
  };
  // Cursors are absolute, zero-based screen positions, not region positions: after "abcdef" the
  // text "ef" stands in the second row, so the cursor is at column 2 + 2 and row 3 + 1. A literal
  // split after \x1b keeps a following hex digit such as "c" out of the escape.
  const Case cases[] = {
      {"lines", "ab\r\ncd", {U"ab  ", U"cd  ", U"    "}, {4, 4}},
      {"wrap", "abcdef", {U"abcd", U"ef  ", U"    "}, {4, 4}},
      {"scroll", "1\r\n2\r\n3\r\n4", {U"2   ", U"3   ", U"4   "}, {3, 5}},
      {"backspace", "ab\bc", {U"ac  ", U"    ", U"    "}, {4, 3}},
      {"cursor position, 1-based in the region", "\x1b[2;3Hx\x1b[Hy", {U"y   ", U"  x ", U"    "}, {3, 3}},
      {"cursor position below the region", "\x1b[9;1Hz", {U"    ", U"    ", U"z   "}, {3, 5}},
      {"erase display clears, cursor stays", "ab\r\ncd\x1b[2Je", {U"    ", U"  e ", U"    "}, {5, 4}},
      {"reset clears and homes", "ab\r\ncd\x1b" "ce", {U"e   ", U"    ", U"    "}, {3, 3}},
      {"colours dropped", "\x1b[1;31mR\x1b[0m", {U"R   ", U"    ", U"    "}, {3, 3}},
      {"private modes dropped", "\x1b[?25l\x1b[?2Jx", {U"x   ", U"    ", U"    "}, {3, 3}},
      {"other erase forms dropped", "ab\x1b[J\x1b[0J\x1b[1J\x1b[3J", {U"ab  ", U"    ", U"    "}, {4, 3}},
      {"bad cursor parameters dropped", "\x1b[1;2;3Hx\x1b[1:2Hy", {U"xy  ", U"    ", U"    "}, {4, 3}},
      {"OSC title with BEL dropped", "\x1b]0;Titel\x07x", {U"x   ", U"    ", U"    "}, {3, 3}},
      {"DCS with ST dropped", "\x1bPq#0;2\x1b\\x", {U"x   ", U"    ", U"    "}, {3, 3}},
      {"charset designation dropped", "\x1b(Bx\x1b#8y", {U"xy  ", U"    ", U"    "}, {4, 3}},
      {"CSI cut by a control", "\x1b[12\rx", {U"x   ", U"    ", U"    "}, {3, 3}},
      {"UTF-8", "\xc3\xa4\xe2\x82\xac", {U"ä€  ", U"    ", U"    "}, {4, 3}},
      {"invalid UTF-8 as CP437", "\x84\xc3(\xed\xa0\x80",
       {Glyph(0x84) + Glyph(0xC3) + U"(" + Glyph(0xED), Glyph(0xA0) + Glyph(0x80) + U"  ", U"    "}, {4, 4}},
      {"unfinished sequence at the end", "\xe2\x82", {Glyph(0xE2) + Glyph(0x82) + U"  ", U"    ", U"    "}, {4, 3}},
      {"other C0 and DEL as glyphs", "\x01\x7f", {U"\u263a\u2302  ", U"    ", U"    "}, {4, 3}},
      {"C1 controls never raw", "\xc2\x85\xc2\x9b", {U"\ufffd\ufffd  ", U"    ", U"    "}, {4, 3}},
  };
  for (const Case& c : cases) {
    for (const bool byteByByte : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (byteByByte ? " (byte by byte)" : ""));
      EXPECT_EQ(Show(c.bytes, byteByByte), c.rows);
      EXPECT_EQ(Cursor(), c.cursor);
      EXPECT_TRUE(OutsideUntouched());
    }
  }
}

// Two BEL bytes are fed: the first stands alone and rings, the second ends the title sequence, so
// the count is 1.
TEST_F(ChildOutputTranslatorTest, BellRingsButTheBellOfATitleDoesNot) {
  Show("\x07\x1b]2;x\x07", false);
  EXPECT_EQ(display_.bells(), 1);
}

// Mode 03h would clear the region if the shell's hook still answered; the surviving "x" shows that
// it does not.
TEST_F(ChildOutputTranslatorTest, TheHooksAreRemovedAfterTheRun) {
  Show("x", false);
  ASSERT_TRUE(State().VideoVector);
  VideoRegs mode{.ah = 0x00, .al = 0x03};
  State().VideoVector(mode);  // the screen BIOS beneath does nothing with it
  EXPECT_EQ(RegionRows()[0], U"x   ");
}

}  // namespace
}  // namespace archive
