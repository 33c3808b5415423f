/*
 * Feeds terminal byte sequences with made-up times to a key decoder and checks the key and mouse
 * events that come out. Bytes go in through feed, which returns the finished events and keeps an
 * incomplete sequence waiting; expire settles what still waits once its deadline has passed.
 * Because the clock is an argument, the 50 ms wait and the 300 ms double-click limit are tested
 * without sleeping. A decoder remembers waiting bytes, held buttons and the last click, so most
 * cases start with a fresh one.
 */
#include "host/terminal/KeyDecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace host {
namespace {

using Millis = std::chrono::milliseconds;
using Kind = InputEvent::Kind;

// Shift-state bits, joined with "or": Ctrl-Shift-F3 expects 0x04 | 0x02 = 0x06.
constexpr std::uint8_t S = 0x02, C = 0x04, A = 0x08;

// Everything the decoder makes of `bytes` fed at once, after the escape wait has ended.
std::vector<InputEvent> DecodeAll(KeyDecoder& decoder, std::string_view bytes) {
  std::vector<InputEvent> events = decoder.feed(bytes, Millis{0});
  // 1000 is far beyond the 50 ms wait, so a lone Esc becomes a key here and an unfinished sequence
  // is dropped.
  const std::vector<InputEvent> late = decoder.expire(Millis{1000});
  events.insert(events.end(), late.begin(), late.end());
  return events;
}

std::vector<InputEvent> DecodeAll(std::string_view bytes) {
  KeyDecoder decoder;
  return DecodeAll(decoder, bytes);
}

// The same, fed a byte at a time 10 ms apart.
std::vector<InputEvent> DecodeByteByByte(std::string_view bytes) {
  KeyDecoder decoder;
  std::vector<InputEvent> events;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Steps of 10 ms stay inside the wait, which starts afresh with each new piece, so a long
    // sequence is not cut off.
    const std::vector<InputEvent> got = decoder.feed(bytes.substr(i, 1), Millis{static_cast<long>(i) * 10});
    events.insert(events.end(), got.begin(), got.end());
  }
  // Counted from the end of the input, so the wait is over however long the input was.
  const std::vector<InputEvent> late = decoder.expire(Millis{static_cast<long>(bytes.size()) * 10 + 1000});
  events.insert(events.end(), late.begin(), late.end());
  return events;
}

// One sequence and the single event it must give. Except for text without a scan code, keyCode
// holds the scan code in the high byte and the character in the low one: 0x1E61 is the A key with
// 'a' (0x61). A modifier number in a sequence is 1 plus a sum of Shift 1, Alt 2, Ctrl 4 and Meta
// 8, so "5" means Ctrl and "6" Ctrl with Shift. "9" is Meta, which counts as Alt.
struct KeyCase {
  const char* name;
  // A std::string with its own length, as the decoder works on bytes and not on C strings.
  std::string bytes;
  std::uint16_t keyCode;
  std::uint8_t shiftState;
  // Zero for keys that type nothing, among them Enter, Tab and the Alt and Ctrl combinations.
  char32_t text;
};

// GoogleTest finds this by overload and prints the name for a failed case instead of raw escape
// bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class SingleKey : public testing::TestWithParam<KeyCase> {};

TEST_P(SingleKey, DecodesToOneKeyEvent) {
  const KeyCase& c = GetParam();
  const std::vector<InputEvent> events = DecodeAll(c.bytes);
  // An ASSERT, because the lines below index events[0]; it also catches a sequence that falls
  // apart into several keys.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, Kind::Key);
  EXPECT_EQ(events[0].keyCode, c.keyCode) << std::hex << events[0].keyCode;
  EXPECT_EQ(events[0].shiftState, c.shiftState);
  EXPECT_EQ(events[0].text, c.text);
}

// Some prefixes are keys in their own right: "\x1b" is Esc and "\x1bO" is Alt-O. Fed singly, they
// must wait for the next byte and not come out early.
TEST_P(SingleKey, DecodesTheSameWhenFedByteByByte) {
  const KeyCase& c = GetParam();
  KeyDecoder decoder;
  std::vector<InputEvent> events;
  for (std::size_t i = 0; i < c.bytes.size(); ++i) {
    const auto now = Millis{static_cast<long>(i) * 10};
    const std::vector<InputEvent> got = decoder.feed(c.bytes.substr(i, 1), now);
    events.insert(events.end(), got.begin(), got.end());
  }
  // The longest sequence here ends well before 1000 less the wait, so this settles keys such as a
  // lone Esc.
  const std::vector<InputEvent> late = decoder.expire(Millis{1000});
  events.insert(events.end(), late.begin(), late.end());
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].keyCode, c.keyCode) << std::hex << events[0].keyCode;
  EXPECT_EQ(events[0].shiftState, c.shiftState);
}

// The keys of the program's menus and status line, in the forms xterm, tmux, the Linux
// console, rxvt and older terminals send.
INSTANTIATE_TEST_SUITE_P(ProgramKeys, SingleKey, testing::Values(
    KeyCase{"F1_ss3", "\x1bOP", 0x3B00, 0, 0},
    KeyCase{"F1_vt220", "\x1b[11~", 0x3B00, 0, 0},
    KeyCase{"F1_console", "\x1b[[A", 0x3B00, 0, 0},
    KeyCase{"F3_ss3", "\x1bOR", 0x3D00, 0, 0},
    KeyCase{"F3_vt220", "\x1b[13~", 0x3D00, 0, 0},
    KeyCase{"F3_console", "\x1b[[C", 0x3D00, 0, 0},
    KeyCase{"F4_ss3", "\x1bOS", 0x3E00, 0, 0},
    KeyCase{"F5", "\x1b[15~", 0x3F00, 0, 0},
    KeyCase{"F5_console", "\x1b[[E", 0x3F00, 0, 0},
    KeyCase{"F6", "\x1b[17~", 0x4000, 0, 0},
    KeyCase{"F10", "\x1b[21~", 0x4400, 0, 0},
    KeyCase{"F11", "\x1b[23~", 0x8500, 0, 0},
    KeyCase{"F12", "\x1b[24~", 0x8600, 0, 0},
    KeyCase{"CtrlF3", "\x1b[1;5R", 0x6000, C, 0},
    KeyCase{"CtrlF3_rxvt", "\x1b[13^", 0x6000, C, 0},
    KeyCase{"CtrlF3_oldXterm", "\x1bO5R", 0x6000, C, 0},
    KeyCase{"ShiftF5", "\x1b[15;2~", 0x5800, S, 0},
    KeyCase{"ShiftF5_console", "\x1b[28~", 0x5800, S, 0},
    KeyCase{"ShiftF5_rxvt", "\x1b[15$", 0x5800, S, 0},
    KeyCase{"CtrlF5", "\x1b[15;5~", 0x6200, C, 0},
    KeyCase{"AltF5", "\x1b[15;3~", 0x6C00, A, 0},
    KeyCase{"AltF5_escPrefix", "\x1b\x1b[15~", 0x6C00, A, 0},
    KeyCase{"AltF3", "\x1b[1;3R", 0x6A00, A, 0},
    KeyCase{"AltF3_escPrefix", "\x1b\x1bOR", 0x6A00, A, 0},
    KeyCase{"ShiftF6", "\x1b[17;2~", 0x5900, S, 0},
    KeyCase{"ShiftF6_console", "\x1b[29~", 0x5900, S, 0},
    KeyCase{"ShiftF1", "\x1b[1;2P", 0x5400, S, 0},
    KeyCase{"CtrlF10", "\x1b[21;5~", 0x6700, C, 0},
    KeyCase{"AltF10", "\x1b[21;3~", 0x7100, A, 0},
    KeyCase{"MetaF10", "\x1b[21;9~", 0x7100, A, 0},
    KeyCase{"CtrlShiftF3", "\x1b[1;6R", 0x6000, C | S, 0},
    KeyCase{"AltX", "\x1bx", 0x2D00, A, 0},
    KeyCase{"AltShiftX", "\x1bX", 0x2D00, A, 0},
    KeyCase{"AltD", "\x1b" "d", 0x2000, A, 0},
    KeyCase{"Alt1", "\x1b" "1", 0x7800, A, 0},
    KeyCase{"Alt9", "\x1b" "9", 0x8000, A, 0},
    KeyCase{"Alt0", "\x1b" "0", 0x8100, A, 0},
    KeyCase{"AltSpace", "\x1b ", 0x0200, A, 0},
    KeyCase{"AltOpenBracket_alone", "\x1b[", 0x1A00, A, 0},
    KeyCase{"AltO_alone", "\x1bO", 0x1800, A, 0},
    KeyCase{"AltBackspace", "\x1b\x7f", 0x0E00, A, 0},
    KeyCase{"Esc", "\x1b", 0x011B, 0, 0}));

// Shift keeps the plain code and shows in the state alone (Shift-Up is 0x4800), whereas Ctrl and
// Alt have codes of their own (Alt-Up is 0x9800). The rxvt forms mark the modifier by a lower-case
// letter: "\x1bOd" is Ctrl-Left and "\x1b[c" is Shift-Right. "\r" is Enter but "\n" is Ctrl-J, so
// the two must not be merged, while 0x7f and 0x08 both mean Backspace.
INSTANTIATE_TEST_SUITE_P(EditKeys, SingleKey, testing::Values(
    KeyCase{"Up_csi", "\x1b[A", 0x4800, 0, 0},
    KeyCase{"Up_ss3", "\x1bOA", 0x4800, 0, 0},
    KeyCase{"Down", "\x1b[B", 0x5000, 0, 0},
    KeyCase{"Right", "\x1bOC", 0x4D00, 0, 0},
    KeyCase{"Left", "\x1b[D", 0x4B00, 0, 0},
    KeyCase{"Home_xterm", "\x1b[H", 0x4700, 0, 0},
    KeyCase{"Home_ss3", "\x1bOH", 0x4700, 0, 0},
    KeyCase{"Home_tmux", "\x1b[1~", 0x4700, 0, 0},
    KeyCase{"Home_rxvt", "\x1b[7~", 0x4700, 0, 0},
    KeyCase{"End_xterm", "\x1b[F", 0x4F00, 0, 0},
    KeyCase{"End_tmux", "\x1b[4~", 0x4F00, 0, 0},
    KeyCase{"End_rxvt", "\x1b[8~", 0x4F00, 0, 0},
    KeyCase{"PgUp", "\x1b[5~", 0x4900, 0, 0},
    KeyCase{"PgDn", "\x1b[6~", 0x5100, 0, 0},
    KeyCase{"Ins", "\x1b[2~", 0x5200, 0, 0},
    KeyCase{"Del", "\x1b[3~", 0x5300, 0, 0},
    KeyCase{"CtrlLeft", "\x1b[1;5D", 0x7300, C, 0},
    KeyCase{"CtrlLeft_rxvt", "\x1bOd", 0x7300, C, 0},
    KeyCase{"CtrlRight", "\x1b[1;5C", 0x7400, C, 0},
    KeyCase{"CtrlHome", "\x1b[1;5H", 0x7700, C, 0},
    KeyCase{"CtrlEnd", "\x1b[1;5F", 0x7500, C, 0},
    KeyCase{"CtrlPgUp", "\x1b[5;5~", 0x8400, C, 0},
    KeyCase{"CtrlPgDn", "\x1b[6;5~", 0x7600, C, 0},
    KeyCase{"ShiftUp", "\x1b[1;2A", 0x4800, S, 0},
    KeyCase{"ShiftRight_rxvt", "\x1b[c", 0x4D00, S, 0},
    KeyCase{"ShiftDel", "\x1b[3;2~", 0x5300, S, 0},
    KeyCase{"AltUp", "\x1b[1;3A", 0x9800, A, 0},
    KeyCase{"AltUp_escPrefix", "\x1b\x1b[A", 0x9800, A, 0},
    KeyCase{"Enter", "\r", 0x1C0D, 0, 0},
    KeyCase{"KeypadEnter", "\x1bOM", 0x1C0D, 0, 0},
    KeyCase{"KeypadPlus", "\x1bOk", 0x0D2B, 0, U'+'},
    KeyCase{"Tab", "\t", 0x0F09, 0, 0},
    KeyCase{"ShiftTab", "\x1b[Z", 0x0F00, S, 0},
    KeyCase{"Backspace_del", "\x7f", 0x0E08, 0, 0},
    KeyCase{"Backspace_bs", "\x08", 0x0E08, 0, 0},
    KeyCase{"CtrlA", "\x01", 0x1E01, C, 0},
    KeyCase{"CtrlC", "\x03", 0x2E03, C, 0},
    KeyCase{"CtrlY", "\x19", 0x1519, C, 0},
    KeyCase{"CtrlZ", "\x1a", 0x2C1A, C, 0},
    KeyCase{"CtrlJ", "\n", 0x240A, C, 0}));

// The low byte is the character's CP437 code, so U+00E4 gives 0x84; characters outside ASCII have
// no scan code, and those that CP437 lacks give 0x0000 and are known by text alone. The lone byte
// 0xE4 could begin a three-byte UTF-8 character, so it waits, and is taken as Latin-1 when nothing
// follows.
INSTANTIATE_TEST_SUITE_P(Characters, SingleKey, testing::Values(
    KeyCase{"a", "a", 0x1E61, 0, U'a'},
    KeyCase{"A", "A", 0x1E41, 0, U'A'},
    KeyCase{"digit", "1", 0x0231, 0, U'1'},
    KeyCase{"bang", "!", 0x0221, 0, U'!'},
    KeyCase{"space", " ", 0x3920, 0, U' '},
    KeyCase{"tilde", "~", 0x297E, 0, U'~'},
    KeyCase{"slash", "/", 0x352F, 0, U'/'},
    KeyCase{"umlaut", "\xc3\xa4", 0x0084, 0, U'ä'},
    KeyCase{"capitalUmlaut", "\xc3\x96", 0x0099, 0, U'Ö'},
    KeyCase{"sharpS", "\xc3\x9f", 0x00E1, 0, U'ß'},
    KeyCase{"euroHasNoCp437Code", "\xe2\x82\xac", 0x0000, 0, U'€'},
    KeyCase{"fourByteUtf8", "\xf0\x9f\x98\x80", 0x0000, 0, U'\U0001F600'},
    KeyCase{"latin1Byte", "\xe4", 0x0084, 0, U'ä'}));

TEST(KeyDecoder, SeveralKeysInOneRead) {
  // Splits into "\x1bOR" (F3), "\x1b[1;5R" (Ctrl-F3), "x" and three Esc bytes. The last three have
  // nothing after them, so each ends up as an Esc of its own.
  const std::vector<InputEvent> events = DecodeAll("\x1bOR\x1b[1;5Rx\x1b\x1b\x1b");
  std::vector<std::uint16_t> codes;
  for (const InputEvent& e : events) codes.push_back(e.keyCode);
  EXPECT_EQ(codes, (std::vector<std::uint16_t>{0x3D00, 0x6000, 0x2D78, 0x011B, 0x011B, 0x011B}));
}

// Esc typed just before another key: both keys come, in order, however the bytes arrive.
TEST(KeyDecoder, AnEscBeforeAnotherKeyKeepsBoth) {
  // A second Esc in front normally means Alt, as in the last row. If the sequence already carries
  // a modifier or is a mouse report, that reading is ruled out and the first Esc is a key by
  // itself.
  struct Case {
    const char* bytes;
    std::vector<std::uint16_t> codes;
  };
  const Case cases[] = {
      {"\x1b\x1b[15;2~", {0x011B, 0x5800}},  // Esc, Shift-F5
      {"\x1b\x1b[1;5R", {0x011B, 0x6000}},   // Esc, Ctrl-F3
      {"\x1b\x1b[1;3R", {0x011B, 0x6A00}},   // Esc, Alt-F3
      {"\x1b\x1b[17;2~", {0x011B, 0x5900}},  // Esc, Shift-F6
      {"\x1b\x1b[<0;5;5M", {0x011B, 0x0000}},  // Esc, a click
      {"\x1bx\x1b", {0x2D00, 0x011B}},       // Alt-X, Esc
      {"\x1b[A\x1b[B\x1b", {0x4800, 0x5000, 0x011B}},
      {"\x1b\x1b[15~", {0x6C00}},            // rxvt's Alt-F5 stays one key
  };
  for (const Case& c : cases) {
    const std::string bytes = c.bytes;
    // Cuts at each position, including 0 and the full length, where one of the two pieces is
    // empty.
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
      KeyDecoder decoder;
      std::vector<InputEvent> events = decoder.feed(bytes.substr(0, cut), Millis{0});
      // One millisecond later is within the wait, so the cut must make no difference to the keys.
      for (const InputEvent& e : decoder.feed(bytes.substr(cut), Millis{1})) events.push_back(e);
      for (const InputEvent& e : decoder.expire(Millis{1000})) events.push_back(e);
      std::vector<std::uint16_t> codes;
      for (const InputEvent& e : events) codes.push_back(e.keyCode);
      // The "+ 1" skips the first escape byte in the failure message.
      EXPECT_EQ(codes, c.codes) << c.bytes + 1 << " cut at " << cut;
    }
  }
}

TEST(KeyDecoder, LoneEscWaitsThenBecomesEsc) {
  KeyDecoder decoder;
  EXPECT_TRUE(decoder.feed("\x1b", Millis{100}).empty());
  // The deadline is the time of the last byte plus 50 ms: 100 + 50 = 150.
  EXPECT_EQ(decoder.deadline(), Millis{150});
  EXPECT_TRUE(decoder.expire(Millis{149}).empty());
  // The deadline itself counts as passed; at 149 the Esc was still waiting.
  const std::vector<InputEvent> events = decoder.expire(Millis{150});
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].keyCode, 0x011B);
  // With nothing waiting there is no deadline, so a caller has no reason to wake up.
  EXPECT_EQ(decoder.deadline(), std::nullopt);
}

TEST(KeyDecoder, EscThenLetterWithinTheWaitIsAlt) {
  KeyDecoder decoder;
  decoder.feed("\x1b", Millis{0});
  // 30 ms is less than the wait of 50, so the Esc is still pending and turns the letter into
  // Alt-X.
  const std::vector<InputEvent> events = decoder.feed("x", Millis{30});
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].keyCode, 0x2D00);
}

TEST(KeyDecoder, EscThenLetterAfterTheWaitIsTwoKeys) {
  KeyDecoder decoder;
  decoder.feed("\x1b", Millis{0});
  // No expire call comes in between: feed itself settles the Esc, overdue since 50, before it
  // looks at "x".
  const std::vector<InputEvent> events = decoder.feed("x", Millis{80});
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].keyCode, 0x011B);
  EXPECT_EQ(events[1].keyCode, 0x2D78);
}

TEST(KeyDecoder, SequenceSplitAcrossReadsWaitsForItsEnd) {
  KeyDecoder decoder;
  // Splits inside the parameters; the deadline is 50 after this piece and 20 + 50 = 70 after the
  // next, so the expire at 60 must leave the bytes alone.
  EXPECT_TRUE(decoder.feed("\x1b[1", Millis{0}).empty());
  EXPECT_TRUE(decoder.feed(";5", Millis{20}).empty());
  // Each new piece extends the wait.
  EXPECT_TRUE(decoder.expire(Millis{60}).empty());
  const std::vector<InputEvent> events = decoder.feed("R", Millis{60});
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].keyCode, 0x6000);
}

TEST(KeyDecoder, UnfinishedSequenceIsDroppedAfterTheWait) {
  KeyDecoder decoder;
  decoder.feed("\x1b[1;5", Millis{0});
  // A partial sequence gives no event when its time is up, unlike a lone Esc.
  EXPECT_TRUE(decoder.expire(Millis{50}).empty());
  // "a" could end such a sequence, so it would be swallowed here if the old bytes were still
  // waiting.
  const std::vector<InputEvent> events = decoder.feed("a", Millis{60});
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].text, U'a');
}

TEST(KeyDecoder, UnknownAndMalformedInputIsSkipped) {
  // Each row has something to skip and then a key that must survive, which shows that the decoder
  // picks up again at the right byte.
  struct Case {
    std::string bytes;
    std::vector<std::uint16_t> codes;
  };
  const Case cases[] = {
      {"\x1b[99~a", {0x1E61}},             // unknown number
      {"\x1b[?1;2cA", {0x1E41}},           // a terminal's answer, not a key
      {"\x1b[1\x01", {0x1E01}},            // a control byte ends the sequence
      {"\xc2\x85" "b", {0x3062}},          // C1 control character
      {"\x85" "b", {0x3062}},              // stray byte that is neither UTF-8 nor Latin-1 text
  };
  for (const Case& c : cases) {
    std::vector<std::uint16_t> codes;
    for (const InputEvent& e : DecodeAll(c.bytes)) codes.push_back(e.keyCode);
    // PrintToString escapes the control bytes, so a failure cannot upset the terminal it is shown
    // on.
    EXPECT_EQ(codes, c.codes) << testing::PrintToString(c.bytes);
  }
}

// What terminals reply to queries never becomes a key: each reply is followed by "x",
// which must come out alone.
TEST(KeyDecoder, TerminalRepliesAreDropped) {
  const std::pair<const char*, std::string> replies[] = {
      {"device attributes", "\x1b[?64;1;2;6;9;15;18;21;22;28c"},
      {"secondary attributes", "\x1b[>41;379;0c"},
      {"cursor report", "\x1b[24;80R"},
      {"cursor report on row 1", "\x1b[1;40R"},
      {"mode report", "\x1b[?1036;1$y"},
      {"ANSI mode report", "\x1b[4;2$y"},
      {"status report", "\x1b[0n"},
      {"DECRQSS", "\x1bP1$r0;1m\x1b\\"},
      {"XTVERSION", "\x1bP>|xterm(379)\x1b\\"},
      {"OSC colour, BEL", "\x1b]11;rgb:0000/0000/0000\a"},
      {"OSC colour, ST", "\x1b]10;rgb:ffff/ffff/ffff\x1b\\"},
      {"kitty graphics", "\x1b_Gi=31;OK\x1b\\"},
      {"8-bit device attributes", "\x9b?64;1;2;28c"},
      {"8-bit in UTF-8", "\xc2\x9b?64;1;2;28c"},
      {"8-bit DCS", "\x90" "1$r0m\x9c"},
  };
  for (const auto& [name, reply] : replies) {
    std::vector<std::uint16_t> codes, byByte;
    // The "x" finds errors both ways: a reply cut short would leave extra keys before it, and one
    // read too far would swallow it.
    for (const InputEvent& e : DecodeAll(reply + "x")) codes.push_back(e.keyCode);
    EXPECT_EQ(codes, std::vector<std::uint16_t>{0x2D78}) << name;
    // Fed singly, "\x1b]" or "\x1bP" looks at first like an Alt key, so the decoder has to hold it
    // back until the next byte decides.
    for (const InputEvent& e : DecodeByteByByte(reply + "x")) byByte.push_back(e.keyCode);
    EXPECT_EQ(byByte, codes) << name << ", fed byte by byte";
  }
}

TEST(KeyDecoder, RepliesAndKeysThatLookAlike) {
  // "\x1b[1;5R" and a cursor report have the same form, and the second number decides: 5 and 2 are
  // modifiers, while 40 in the table above is a column. "\x1bP" alone or before a plain letter is
  // Alt-P, but once reply text has begun, an unfinished reply gives nothing, even after the wait.
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::uint16_t> codes;
  };
  const Case cases[] = {
      {"Ctrl-F3 is no cursor report", "\x1b[1;5R", {0x6000}},
      {"Shift-F3", "\x1b[1;2R", {0x5600}},
      {"Alt-P alone", "\x1bP", {0x1900}},
      {"Alt-P and a letter", "\x1bPa", {0x1900, 0x1E61}},
      {"Alt-]", "\x1b]", {0x1B00}},
      {"a reply split across reads waits for its end", "\x1bP1$r0m", {}},
      {"rxvt's Shift-Ins", "\x1b[2$", {0x5200}},
  };
  for (const Case& c : cases) {
    std::vector<std::uint16_t> codes, byByte;
    for (const InputEvent& e : DecodeAll(c.bytes)) codes.push_back(e.keyCode);
    // Both ways of feeding are held against the table, since the rows differ in whether the bytes
    // after the introducer are keys.
    EXPECT_EQ(codes, c.codes) << c.name;
    for (const InputEvent& e : DecodeByteByByte(c.bytes)) byByte.push_back(e.keyCode);
    EXPECT_EQ(byByte, c.codes) << c.name << ", fed byte by byte";
  }
  KeyDecoder decoder;
  EXPECT_TRUE(decoder.feed("\x1b]11;rgb:00", Millis{0}).empty());
  // The reply is cut in the middle of a number; "\x1b\\" ends it, so neither of those two bytes
  // becomes a key and "q" is read normally.
  const std::vector<InputEvent> events = decoder.feed("00/0000/0000\x1b\\q", Millis{10});
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].text, U'q');
}

TEST(KeyDecoder, ALatinTerminalTypesItsOwnBytes) {
  KeyDecoder decoder;
  // Has to come before the bytes, because it changes how those above 0x7F are read.
  decoder.setCharset(TerminalCharset::ForCodeset("ISO-8859-15"));
  // In this charset 0xA4 is the euro sign, so the pair C3 A4, a single letter in UTF-8, gives two
  // characters.
  const std::vector<InputEvent> events = DecodeAll(decoder, "\xe4\xa4\xc3\xa4");
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].text, U'ä');
  EXPECT_EQ(events[0].keyCode, 0x84);  // its CP437 byte
  EXPECT_EQ(events[1].text, U'€');
  EXPECT_EQ(events[2].text, U'Ã');  // two characters there, not UTF-8
  EXPECT_EQ(events[3].text, U'€');
}

TEST(KeyDecoder, Utf8CharacterSplitAcrossReads) {
  KeyDecoder decoder;
  // 0xC3 opens a two-byte character and waits for its partner, as an escape sequence does.
  EXPECT_TRUE(decoder.feed("\xc3", Millis{0}).empty());
  const std::vector<InputEvent> events = decoder.feed("\xbc", Millis{5});
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].text, U'ü');
  // C3 BC is U+00FC, whose CP437 code is 0x81; the high byte is zero for want of a scan code.
  EXPECT_EQ(events[0].keyCode, 0x0081);
}

TEST(KeyDecoder, TerminfoKeyStringIsTheFallbackForUnknownSequences) {
  KeyDecoder decoder;
  InputEvent f1;
  f1.kind = Kind::Key;
  f1.keyCode = 0x3B00;
  // The built-in grammar has no key for 224 with a final "z", so this string decides.
  decoder.addKeyString("\x1b[224z", f1);
  InputEvent bogus = f1;
  bogus.keyCode = 0x1234;
  decoder.addKeyString("\x1bOR", bogus);  // the grammar knows this one: F3

  const std::vector<InputEvent> events = DecodeAll(decoder, "\x1b[224z\x1bOR");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].keyCode, 0x3B00);
  // The built-in meaning wins over a registered string, so 0x1234 does not turn up.
  EXPECT_EQ(events[1].keyCode, 0x3D00);
}

TEST(KeyDecoder, ResetDropsWaitingBytes) {
  KeyDecoder decoder;
  decoder.feed("\x1b[1;", Millis{0});
  decoder.reset();
  EXPECT_EQ(decoder.deadline(), std::nullopt);
  // Without the reset these bytes would complete "\x1b[1;5R" and give Ctrl-F3; now they are two
  // typed characters.
  const std::vector<InputEvent> events = decoder.feed("5R", Millis{10});
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].text, U'5');
}

// ---- mouse ----

struct MouseCase {
  const char* name;
  std::string bytes;
  Kind kind;
  // Cells counted from 0, while the terminal reports them from 1: "10;5" is expected as 9, 4.
  int x, y;
  // 1 for the left button and 2 for the right. A press gives the button just pressed, a move the
  // one held, and a release 0.
  std::uint8_t buttons;
  std::uint8_t shiftState;
};

// Serves the same purpose as the overload for KeyCase.
void PrintTo(const MouseCase& c, std::ostream* os) { *os << c.name; }

class MouseReportTest : public testing::TestWithParam<MouseCase> {};

TEST_P(MouseReportTest, DecodesToOneMouseEvent) {
  const MouseCase& c = GetParam();
  KeyDecoder decoder;
  // A press first, so that releases and drags have a button held.
  decoder.feed("\x1b[<0;1;1M", Millis{0});
  // At 1000 the earlier press is more than 300 ms old, so a press on the same cell is not taken
  // for a double click.
  const std::vector<InputEvent> events = decoder.feed(c.bytes, Millis{1000});
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, c.kind);
  EXPECT_EQ(events[0].x, c.x);
  EXPECT_EQ(events[0].y, c.y);
  EXPECT_EQ(events[0].buttons, c.buttons);
  EXPECT_EQ(events[0].shiftState, c.shiftState);
  EXPECT_FALSE(events[0].doubleClick);
}

// The older report form puts each value into one byte, offset by 32, and its cells count from 1,
// hence 33 for x and y. X10(0, 9, 4) ends in the bytes 32, 42 and 37. A byte stops at 255, so x
// may be at most 222.
std::string X10(int code, int x, int y) {
  return std::string("\x1b[M") + static_cast<char>(32 + code) + static_cast<char>(33 + x) + static_cast<char>(33 + y);
}

// The first number is a sum: 0 left, 2 right or 3 no button, plus 4 for Shift, 16 for Ctrl and 32
// for motion. So 20 is a left press with Shift and Ctrl, and 35 a move with no button. The "<"
// form marks a release by a final "m"; the older form uses code 3 for it. The report at column 300
// needs the "<" form, as one byte cannot hold that column.
INSTANTIATE_TEST_SUITE_P(Reports, MouseReportTest, testing::Values(
    MouseCase{"sgrPress", "\x1b[<0;10;5M", Kind::MouseDown, 9, 4, 1, 0},
    MouseCase{"sgrRelease", "\x1b[<0;10;5m", Kind::MouseUp, 9, 4, 0, 0},
    MouseCase{"sgrDrag", "\x1b[<32;11;5M", Kind::MouseMove, 10, 4, 1, 0},
    MouseCase{"sgrMoveNoButton", "\x1b[<35;12;6M", Kind::MouseMove, 11, 5, 0, 0},
    MouseCase{"sgrRightPress", "\x1b[<2;1;1M", Kind::MouseDown, 0, 0, 2, 0},
    MouseCase{"sgrShiftCtrlPress", "\x1b[<20;3;3M", Kind::MouseDown, 2, 2, 1, S | C},
    MouseCase{"sgrBeyondColumn223", "\x1b[<0;300;2M", Kind::MouseDown, 299, 1, 1, 0},
    MouseCase{"x10Press", X10(0, 9, 4), Kind::MouseDown, 9, 4, 1, 0},
    MouseCase{"x10Release", X10(3, 9, 4), Kind::MouseUp, 9, 4, 0, 0},
    MouseCase{"x10Drag", X10(32, 7, 2), Kind::MouseMove, 7, 2, 1, 0}));

TEST(KeyDecoderMouse, WheelNotchesUpAndDownAtThePointer) {
  // Codes 64 and 65 are one notch up and down; 66 and 67 are the sideways wheel. The last report
  // repeats 65 in the older form.
  const auto events = DecodeAll("\x1b[<64;5;6M\x1b[<65;7;8M\x1b[<66;5;5M\x1b[<67;5;5M" + X10(65, 2, 3));
  ASSERT_EQ(events.size(), 3u) << "the sideways wheel gives nothing";
  // Up is -1 and down is +1, listed in the order of the three reports that count.
  const int notches[] = {-1, 1, 1};
  // One less than the reported cells for the first two; X10 already takes cells counted from 0.
  const int xs[] = {4, 6, 2}, ys[] = {5, 7, 3};
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].kind, Kind::MouseWheel);
    EXPECT_EQ(events[i].wheel, notches[i]);
    EXPECT_EQ(events[i].x, xs[i]);
    EXPECT_EQ(events[i].y, ys[i]);
  }
}

// The press must not be remembered as a held button either, or the release after it would give an
// event.
TEST(KeyDecoderMouse, MiddleButtonGivesNothing) { EXPECT_TRUE(DecodeAll("\x1b[<1;5;5M\x1b[<1;5;5m").empty()); }

TEST(KeyDecoderMouse, ReleaseWithoutPressGivesNothing) {
  // Each DecodeAll here starts a new decoder, so no button is held and there is nothing to
  // release.
  EXPECT_TRUE(DecodeAll("\x1b[<0;5;5m").empty());
  EXPECT_TRUE(DecodeAll(X10(3, 4, 4)).empty());
}

TEST(KeyDecoderMouse, SgrReportSplitAcrossReads) {
  KeyDecoder decoder;
  // The cut falls inside the number 12; its digits have to be joined again, giving x = 12 - 1 =
  // 11.
  EXPECT_TRUE(decoder.feed("\x1b[<0;1", Millis{0}).empty());
  const std::vector<InputEvent> events = decoder.feed("2;7M", Millis{5});
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].x, 11);
  EXPECT_EQ(events[0].y, 6);
}

struct Press {
  // Milliseconds on the decoder's clock.
  long at;
  int column;  // 1-based, as the terminal reports it
};

// The doubleClick flags of a series of left clicks (press and release each).
std::vector<bool> DoubleClicks(const std::vector<Press>& presses) {
  // One decoder serves the whole series, as it must remember the time and cell of the previous
  // press.
  KeyDecoder decoder;
  std::vector<bool> flags;
  for (const Press& p : presses) {
    const std::string cell = std::to_string(p.column) + ";3";
    // Press and release go in together at the same time; the release gives an event of its own,
    // which the check below leaves out.
    for (const InputEvent& e : decoder.feed("\x1b[<0;" + cell + "M\x1b[<0;" + cell + "m", Millis{p.at})) {
      if (e.kind == Kind::MouseDown) flags.push_back(e.doubleClick);
    }
  }
  return flags;
}

TEST(KeyDecoderMouse, DoubleClickIsASecondPressOnTheSameCellWithin300ms) {
  // The limit is inclusive: 300 ms apart still counts, 301 does not, and neither does a
  // neighbouring column.
  EXPECT_EQ(DoubleClicks({{0, 5}, {300, 5}}), (std::vector<bool>{false, true}));
  EXPECT_EQ(DoubleClicks({{0, 5}, {301, 5}}), (std::vector<bool>{false, false}));
  EXPECT_EQ(DoubleClicks({{0, 5}, {100, 6}}), (std::vector<bool>{false, false}));
  // A third quick press starts a new click rather than another double click.
  EXPECT_EQ(DoubleClicks({{0, 5}, {100, 5}, {200, 5}, {300, 5}}), (std::vector<bool>{false, true, false, true}));
}

}  // namespace
}  // namespace host
