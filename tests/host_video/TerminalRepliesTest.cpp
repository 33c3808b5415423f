/*
 * Feeds raw terminal input to two parsers and compares their results with tables. ScanInput
 * separates real keys from mouse reports and query answers, and ReadProbeAnswer learns from the
 * answers which graphics protocols exist and whether a key came in between.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/video/TerminalReplies.h"

namespace host::video {
namespace {

TEST(TerminalRepliesTest, KeysAreFoundPastMouseReportsAndAnswers) {
  struct Case {
    std::string bytes;
    bool key;
    // Bytes that can be dropped: everything ahead of the key or of an unfinished sequence, which
    // must stay until its remaining bytes arrive. For a mouse report of 9 bytes followed by Up it
    // is 9.
    std::size_t consumed;
  };
  const Case cases[] = {
      {"x", true, 0},
      {"\x1b", false, 0},                         // Esc alone: may start a sequence
      {"\x1b[<0;12;5M\x1b[<0;12;5m", false, 20},  // SGR press and release
      {"\x1b[M !!", false, 6},                    // X10 report
      {"\x1b[M !", false, 0},                     // unfinished
      {"\x1b[?62;4;22c", false, 11},              // DA1 answer
      {"\x1b_Gi=31;OK\x1b\\", false, 12},         // kitty answer
      {"\x1b]11;rgb:0000/0000/0000\x07", false, 24},
      {"\x1b[<0;1;1M\x1b[A", true, 9},  // a mouse report, then Up
      {"\x1b[15;2~", true, 0},          // Shift-F5
      {"\x1bOR", true, 0},              // F3, SS3 form
      {"\x1bx", true, 0},               // Alt-X
      {"\x1b[<0;1", false, 0},          // unfinished report
      {"\x1b_Gi=31;OK", false, 0},      // unfinished answer
  };
  for (const Case& c : cases) {
    const InputScan scan = ScanInput(c.bytes);
    // Leaving out the first byte, mostly Esc, keeps the message from acting as a control sequence
    // on the developer's terminal.
    EXPECT_EQ(scan.keyPressed, c.key) << c.bytes.substr(1);
    EXPECT_EQ(scan.consumed, c.consumed) << c.bytes.substr(1);
  }
}

TEST(TerminalRepliesTest, TheProbeAnswersNameTheGraphicsProtocol) {
  struct Case {
    std::string bytes;
    // The device attributes answer is what sets complete; a kitty answer alone leaves it false.
    // Attributes compare as whole numbers, so 64 or 14 does not count as 4.
    bool complete, sixel, kitty, key;
  };
  const Case cases[] = {
      {"\x1b[?62;4;22c", true, true, false, false},
      {"\x1b[?64;1;2;6;9;15;18;21;22c", true, false, false, false},
      {"\x1b[?1;2c", true, false, false, false},
      {"\x1b[?14c", true, false, false, false},  // 14 is not 4
      {"\x1b_Gi=31;OK\x1b\\\x1b[?62;c", true, false, true, false},
      {"\x1b_Gi=31;OK\x1b\\", false, false, true, false},
      {"q\x1b[?62;4c", true, true, false, true},  // typed while asking
      {"", false, false, false, false},
  };
  for (const Case& c : cases) {
    const ProbeAnswer answer = ReadProbeAnswer(c.bytes);
    const std::string shown = c.bytes.empty() ? "(none)" : c.bytes;
    EXPECT_EQ(answer.complete, c.complete) << shown;
    EXPECT_EQ(answer.sixel, c.sixel) << shown;
    EXPECT_EQ(answer.kitty, c.kitty) << shown;
    EXPECT_EQ(answer.keyPressed, c.key) << shown;
  }
}

}  // namespace
}  // namespace host::video
