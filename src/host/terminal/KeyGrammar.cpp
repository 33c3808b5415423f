#include "host/terminal/KeyGrammar.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "utf8/Codec.h"
#include "utf8/Cp437.h"
#include "utf8/Sequence.h"

namespace host {
namespace {

constexpr char kEsc = '\x1B';
constexpr std::uint16_t kEscKey = 0x011B, kEnterKey = 0x1C0D, kTabKey = 0x0F09, kBackKey = 0x0E08;
constexpr std::uint16_t kShiftTabKey = 0x0F00;
constexpr std::size_t kLongestSequence = 32;

KeyToken IncompleteToken() { return {}; }

KeyToken UnknownToken(std::size_t length) {
  KeyToken token;
  token.kind = KeyToken::Kind::Unknown;
  token.length = length;
  return token;
}

KeyToken KeyTokenOf(std::size_t length, std::uint16_t keyCode, std::uint8_t shiftState, char32_t text = 0) {
  KeyToken token;
  token.kind = KeyToken::Kind::Key;
  token.length = length;
  token.key.kind = InputEvent::Kind::Key;
  token.key.keyCode = keyCode;
  token.key.shiftState = shiftState;
  token.key.text = text;
  return token;
}

KeyToken NamedToken(std::size_t length, NamedKey key, std::uint8_t shiftState) {
  KeyToken token = KeyTokenOf(length, NamedKeyCode(key, shiftState), shiftState);
  token.named = key;
  return token;
}

KeyToken CharToken(std::size_t length, char32_t ch) { return KeyTokenOf(length, utf8::Cp437HighByte(ch), 0, ch); }

KeyToken MouseToken(std::size_t length, const MouseReport& report) {
  KeyToken token;
  token.kind = KeyToken::Kind::Mouse;
  token.length = length;
  token.mouse = report;
  return token;
}

// ---- plain bytes and UTF-8 ----

KeyToken ScanUtf8(std::string_view bytes, bool final) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (!final && utf8::IsUnfinishedSequence(bytes)) return IncompleteToken();
  std::size_t length = 0;
  const char32_t ch = utf8::Decode(bytes, length);
  // A byte that is not UTF-8 comes from a Latin-1 terminal.
  if (length == 1) return lead >= 0xA0 ? CharToken(1, lead) : UnknownToken(1);
  if (ch < 0xA0) return UnknownToken(length);
  return CharToken(length, ch);
}

// A byte of a codeset of single bytes: its character, or nothing.
KeyToken ScanSingleByte(unsigned char byte, const TerminalCharset& charset) {
  const char32_t ch = charset.decode(byte);
  return ch ? CharToken(1, ch) : UnknownToken(1);
}

KeyToken ScanC1(std::string_view bytes, std::size_t start, char32_t control, bool final);

KeyToken ScanChar(std::string_view bytes, bool final, const TerminalCharset& charset) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  switch (lead) {
    case 0x08:
    case 0x7F: return KeyTokenOf(1, kBackKey, 0);
    case 0x09: return KeyTokenOf(1, kTabKey, 0);
    case 0x0D: return KeyTokenOf(1, kEnterKey, 0);
    default: break;
  }
  if (lead < 0x20) return KeyTokenOf(1, CtrlKeyCode(lead), kCtrlDown);
  if (lead < 0x7F) return KeyTokenOf(1, AsciiKeyCode(static_cast<char>(lead)), 0, lead);
  // C1 controls, as bytes or in UTF-8, begin what an 8-bit terminal replies.
  if (lead >= 0x80 && lead < 0xA0) return ScanC1(bytes, 1, lead, final);
  if (charset.utf8() && lead == 0xC2 && bytes.size() >= 2 && static_cast<unsigned char>(bytes[1]) >= 0x80 &&
      static_cast<unsigned char>(bytes[1]) < 0xA0)
    return ScanC1(bytes, 2, static_cast<unsigned char>(bytes[1]), final);
  if (!charset.utf8()) return ScanSingleByte(lead, charset);
  return ScanUtf8(bytes, final);
}

// ---- control sequences ----

// The parameters and final byte of a CSI or SS3 sequence.
struct Sequence {
  enum class Status { Done, NeedMore, Malformed };
  Status status = Status::NeedMore;
  char marker = 0;  // a private marker before the parameters: < = > ?
  std::array<int, 4> params{};
  std::size_t count = 0;
  char final = 0;
  std::size_t length = 0;
};

bool IsFinalByte(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || c == '$'; }

// Parses bytes[start..]: parameters (digits, ';', ':' sub-parameters which are ignored),
// intermediates, a final byte. '$' ends a sequence too (rxvt's shifted keys).
Sequence ParseSequence(std::string_view bytes, std::size_t start) {
  Sequence seq;
  std::size_t i = start;
  if (i < bytes.size() && std::string_view("<=>?").find(bytes[i]) != std::string_view::npos) seq.marker = bytes[i++];
  bool inSubParameter = false;
  for (; i < bytes.size() && i < kLongestSequence; ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    seq.length = i + 1;
    if (IsFinalByte(c)) {
      seq.final = static_cast<char>(c);
      seq.status = Sequence::Status::Done;
      return seq;
    }
    if (c >= '0' && c <= '9') {
      seq.count = std::max<std::size_t>(seq.count, 1);
      if (!inSubParameter && seq.count <= seq.params.size()) {
        int& value = seq.params[seq.count - 1];
        value = std::min(value * 10 + (c - '0'), 9999);
      }
    } else if (c == ';') {
      seq.count = std::max<std::size_t>(seq.count, 1) + 1;
      inSubParameter = false;
    } else if (c == ':') {
      inSubParameter = true;
    } else if (c < 0x20 || c > 0x3F) {
      seq.length = i;
      seq.status = Sequence::Status::Malformed;
      return seq;
    }
  }
  if (i >= kLongestSequence) {
    seq.length = i;
    seq.status = Sequence::Status::Malformed;
  }
  return seq;
}

// The token of a sequence that did not parse.
KeyToken UnparsedToken(const Sequence& seq) {
  return seq.status == Sequence::Status::NeedMore ? IncompleteToken() : UnknownToken(seq.length);
}

// The xterm modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl, 8 Meta).
std::uint8_t ModifierState(int parameter) {
  if (parameter < 2) return 0;
  const int bits = parameter - 1;
  std::uint8_t state = 0;
  if (bits & 1) state |= kShiftDown;
  if (bits & (2 | 8)) state |= kAltDown;
  if (bits & 4) state |= kCtrlDown;
  return state;
}

struct NumberedKey {
  int number;
  NamedKey key;
  std::uint8_t shiftState;
};

// CSI n ~: xterm and VT220 numbers; 25-34 are the Linux console's and rxvt's Shift-F3..F10.
constexpr NumberedKey kTildeKeys[] = {
    {1, NamedKey::Home, 0},          {2, NamedKey::Ins, 0},           {3, NamedKey::Del, 0},
    {4, NamedKey::End, 0},           {5, NamedKey::PgUp, 0},          {6, NamedKey::PgDn, 0},
    {7, NamedKey::Home, 0},          {8, NamedKey::End, 0},           {11, NamedKey::F1, 0},
    {12, NamedKey::F2, 0},           {13, NamedKey::F3, 0},           {14, NamedKey::F4, 0},
    {15, NamedKey::F5, 0},           {17, NamedKey::F6, 0},           {18, NamedKey::F7, 0},
    {19, NamedKey::F8, 0},           {20, NamedKey::F9, 0},           {21, NamedKey::F10, 0},
    {23, NamedKey::F11, 0},          {24, NamedKey::F12, 0},          {25, NamedKey::F3, kShiftDown},
    {26, NamedKey::F4, kShiftDown},  {28, NamedKey::F5, kShiftDown},  {29, NamedKey::F6, kShiftDown},
    {31, NamedKey::F7, kShiftDown},  {32, NamedKey::F8, kShiftDown},  {33, NamedKey::F9, kShiftDown},
    {34, NamedKey::F10, kShiftDown},
};

// rxvt tells modifiers by the final byte instead of a parameter.
std::uint8_t TildeFinalState(char final) {
  switch (final) {
    case '^': return kCtrlDown;
    case '$': return kShiftDown;
    case '@': return kCtrlDown | kShiftDown;
    default: return 0;
  }
}

KeyToken TildeKey(const Sequence& seq) {
  for (const NumberedKey& entry : kTildeKeys) {
    if (entry.number == seq.params[0]) {
      const auto state = static_cast<std::uint8_t>(entry.shiftState | TildeFinalState(seq.final) | ModifierState(seq.params[1]));
      return NamedToken(seq.length, entry.key, state);
    }
  }
  return UnknownToken(seq.length);
}

// Keys named by a final letter, shared by CSI and SS3.
std::optional<NamedKey> LetterKey(char final) {
  switch (final) {
    case 'A': return NamedKey::Up;
    case 'B': return NamedKey::Down;
    case 'C': return NamedKey::Right;
    case 'D': return NamedKey::Left;
    case 'H': return NamedKey::Home;
    case 'F': return NamedKey::End;
    case 'P': return NamedKey::F1;
    case 'Q': return NamedKey::F2;
    case 'R': return NamedKey::F3;
    case 'S': return NamedKey::F4;
    default: return std::nullopt;
  }
}

// rxvt's arrows with a modifier: lower-case finals.
std::optional<NamedKey> LowerLetterArrow(char final) {
  if (final < 'a' || final > 'd') return std::nullopt;
  return LetterKey(static_cast<char>(final - 'a' + 'A'));
}

// CSI row ; column R reports the cursor; only row 1 with a modifier (2-16) is a key
// (CSI 1;5R is Ctrl-F3).
bool IsCursorReport(const Sequence& seq) {
  return seq.final == 'R' && seq.count >= 2 && (seq.count > 2 || seq.params[0] != 1 || seq.params[1] < 2 || seq.params[1] > 16);
}

KeyToken CsiKey(const Sequence& seq) {
  if (IsCursorReport(seq)) return UnknownToken(seq.length);
  const std::uint8_t state = ModifierState(seq.params[1]);
  if (seq.final == '~' || seq.final == '^' || seq.final == '$' || seq.final == '@') return TildeKey(seq);
  if (seq.final == 'Z') return KeyTokenOf(seq.length, kShiftTabKey, kShiftDown);
  if (const auto key = LetterKey(seq.final)) return NamedToken(seq.length, *key, state);
  if (const auto key = LowerLetterArrow(seq.final); key && seq.count == 0) return NamedToken(seq.length, *key, kShiftDown);
  return UnknownToken(seq.length);
}

std::uint8_t MouseModifiers(int code) {
  std::uint8_t state = 0;
  if (code & 4) state |= kShiftDown;
  if (code & 8) state |= kAltDown;
  if (code & 16) state |= kCtrlDown;
  return state;
}

MouseReport::Action MouseAction(int code, bool release) {
  if (code & (64 | 128)) return MouseReport::Action::Wheel;
  if (code & 32) return MouseReport::Action::Motion;
  if (release || (code & 3) == 3) return MouseReport::Action::Release;
  return MouseReport::Action::Press;
}

MouseReport MouseReportOf(int code, int x, int y, bool release) {
  MouseReport report;
  report.action = MouseAction(code, release);
  report.button = code & 3;
  report.x = std::max(x, 0);
  report.y = std::max(y, 0);
  report.shiftState = MouseModifiers(code);
  return report;
}

// CSI < b ; x ; y M (press, motion) or m (release), 1-based cells.
KeyToken SgrMouse(const Sequence& seq) {
  if (seq.count != 3 || (seq.final != 'M' && seq.final != 'm')) return UnknownToken(seq.length);
  return MouseToken(seq.length, MouseReportOf(seq.params[0], seq.params[1] - 1, seq.params[2] - 1, seq.final == 'm'));
}

// CSI M b x y, each a byte offset by 32, cells 1-based.
KeyToken X10Mouse(std::string_view bytes) {
  if (bytes.size() < 6) return IncompleteToken();
  const auto field = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]) - 32; };
  return MouseToken(6, MouseReportOf(std::max(field(3), 0), field(4) - 1, field(5) - 1, false));
}

// ESC [ [ A .. ESC [ [ E: the Linux console's F1-F5.
KeyToken ConsoleFunctionKey(std::string_view bytes) {
  if (bytes.size() < 4) return IncompleteToken();
  if (bytes[3] < 'A' || bytes[3] > 'E') return UnknownToken(3);
  return NamedToken(4, static_cast<NamedKey>(bytes[3] - 'A'), 0);
}

// The CSI sequence whose parameters begin at bytes[start]. Sequences with a private
// marker other than the mouse's (CSI ? ... c, CSI > ... c) and those ending in $y
// (CSI ? ... $y) are what terminals reply, and are dropped.
// A '$' waits for the byte after it: rxvt's shifted keys end in it, mode reports go on
// with 'y'.
KeyToken ScanCsiFrom(std::string_view bytes, std::size_t start, bool final) {
  if (bytes.size() <= start) return IncompleteToken();
  const Sequence seq = ParseSequence(bytes, start);
  if (seq.status != Sequence::Status::Done) return UnparsedToken(seq);
  if (seq.final == '$' && seq.length == bytes.size() && !final) return IncompleteToken();
  if (seq.final == '$' && seq.length < bytes.size() && bytes[seq.length] == 'y') return UnknownToken(seq.length + 1);
  if (seq.marker == '<') return SgrMouse(seq);
  if (seq.marker != 0) return UnknownToken(seq.length);
  return CsiKey(seq);
}

KeyToken ScanCsi(std::string_view bytes, bool final) {
  if (bytes.size() < 3) return IncompleteToken();
  if (bytes[2] == '[') return ConsoleFunctionKey(bytes);
  if (bytes[2] == 'M') return X10Mouse(bytes);
  return ScanCsiFrom(bytes, 2, final);
}

// SS3 keypad keys in application mode.
std::optional<char> KeypadChar(char final) {
  constexpr std::string_view kFinals = "jklmnopqrstuvwxyX";
  constexpr std::string_view kChars = "*+,-./0123456789=";
  const std::size_t at = kFinals.find(final);
  if (at == std::string_view::npos) return std::nullopt;
  return kChars[at];
}

// ESC O x, also with a modifier (ESC O 5 R, ESC O 1;5R).
KeyToken ScanSs3(std::string_view bytes) {
  if (bytes.size() < 3) return IncompleteToken();
  const Sequence seq = ParseSequence(bytes, 2);
  if (seq.status != Sequence::Status::Done) return UnparsedToken(seq);
  const std::uint8_t state = ModifierState(seq.count >= 2 ? seq.params[1] : seq.params[0]);
  if (seq.final == 'M') return KeyTokenOf(seq.length, kEnterKey, state);
  if (const auto key = LetterKey(seq.final)) return NamedToken(seq.length, *key, state);
  if (const auto key = LowerLetterArrow(seq.final)) return NamedToken(seq.length, *key, kCtrlDown);
  if (const auto ch = KeypadChar(seq.final)) return KeyTokenOf(seq.length, AsciiKeyCode(*ch), state, *ch);
  return UnknownToken(seq.length);
}

// ---- Alt ----

// ESC followed by the key `inner`: that key with Alt.
KeyToken WithAltPrefix(KeyToken inner) {
  if (inner.kind == KeyToken::Kind::Incomplete) return inner;
  if (inner.kind != KeyToken::Kind::Key) return KeyTokenOf(1, kEscKey, 0);
  inner.length += 1;
  InputEvent& key = inner.key;
  key.shiftState |= kAltDown;
  if (inner.named) {
    key.keyCode = NamedKeyCode(*inner.named, key.shiftState);
  } else if (key.text >= 0x20 && key.text < 0x7F) {
    key.keyCode = AltKeyCode(static_cast<char>(key.text));
  } else if (key.keyCode == kBackKey || key.keyCode == kEnterKey) {
    key.keyCode &= 0xFF00;
  } else if (key.keyCode == kTabKey) {
    key.keyCode = 0xA500;
  }
  key.text = 0;
  return inner;
}

// ---- control strings: what terminals reply in DCS, OSC and APC ----

constexpr std::size_t kLongestControlString = 4096;

// The end of a control string whose text begins at bytes[start]: after its ST (ESC \,
// 9Ch alone or in UTF-8) or BEL; before an ESC that starts something else. Nothing while
// it is unfinished.
std::optional<std::size_t> ControlStringEnd(std::string_view bytes, std::size_t start) {
  for (std::size_t i = start; i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c == 0x07 || c == 0x9C) return i + 1;
    if (c == 0xC2 && i + 1 < bytes.size() && static_cast<unsigned char>(bytes[i + 1]) == 0x9C) return i + 2;
    if (c == kEsc) {
      if (i + 1 == bytes.size()) return std::nullopt;
      return bytes[i + 1] == '\\' ? i + 2 : i;
    }
  }
  return std::nullopt;
}

// A control string, dropped whole; unfinished ones wait for the rest (at most
// kLongestControlString bytes) unless no more bytes come.
KeyToken ScanControlString(std::string_view bytes, std::size_t start, bool final) {
  if (const auto end = ControlStringEnd(bytes, start)) return UnknownToken(*end);
  if (final || bytes.size() >= kLongestControlString) return UnknownToken(bytes.size());
  return IncompleteToken();
}

// ESC P, ESC ] and ESC _ followed by what begins a reply (DECRQSS and XTGETTCAP "1$r",
// "0+r", DA3 "!|", XTVERSION ">|"; OSC colour and title reports; kitty's "G"). Anything
// else after them is an Alt key.
bool StartsReply(std::string_view bytes) {
  if (bytes.size() < 3) return false;
  const char next = bytes[2];
  switch (bytes[1]) {
    case 'P': return std::string_view("01!>").find(next) != std::string_view::npos;
    case ']': return (next >= '0' && next <= '9') || next == 'l' || next == 'L';
    case '_': return next == 'G';
    default: return false;
  }
}

// A C1 control at bytes[0] (as the byte `control`, alone or in UTF-8), whose sequence
// begins at bytes[start]: CSI and SS3 as their ESC forms, DCS, SOS, OSC, PM and APC as
// control strings; other C1 controls are dropped.
KeyToken ScanC1(std::string_view bytes, std::size_t start, char32_t control, bool final) {
  switch (control) {
    case 0x9B: {
      const KeyToken token = ScanCsiFrom(bytes, start, final);
      return token.kind == KeyToken::Kind::Incomplete && final ? UnknownToken(bytes.size()) : token;
    }
    case 0x90:
    case 0x98:
    case 0x9D:
    case 0x9E:
    case 0x9F: return ScanControlString(bytes, start, final);
    default: return UnknownToken(start);
  }
}

KeyToken ScanEscape(std::string_view bytes, bool final, const TerminalCharset& charset);

// ESC ESC [ ... and ESC ESC O ...: a sequence with Alt, as rxvt sends it. A sequence
// that carries its modifiers itself (xterm's parameter) takes no prefix: the first ESC
// is then an Esc of its own, and the sequence follows as typed. Any other ESC ESC is Esc.
KeyToken ScanEscapeEscape(std::string_view bytes, bool final) {
  if (bytes.size() == 2) return final ? KeyTokenOf(1, kEscKey, 0) : IncompleteToken();
  if (bytes[2] != '[' && bytes[2] != 'O') return KeyTokenOf(1, kEscKey, 0);
  const KeyToken inner = ScanEscape(bytes.substr(1), final, Utf8Charset());
  if (inner.kind == KeyToken::Kind::Key && inner.key.shiftState != 0) return KeyTokenOf(1, kEscKey, 0);
  return WithAltPrefix(inner);
}

// An unfinished CSI or SS3 when no more bytes come: ESC [ and ESC O alone are Alt-[ and
// Alt-O, anything longer is dropped.
KeyToken FinishSequence(KeyToken token, std::string_view bytes, bool final) {
  if (token.kind != KeyToken::Kind::Incomplete || !final) return token;
  if (bytes.size() == 2) return WithAltPrefix(ScanChar(bytes.substr(1), true, Utf8Charset()));
  return UnknownToken(bytes.size());
}

KeyToken ScanEscape(std::string_view bytes, bool final, const TerminalCharset& charset) {
  if (bytes.size() == 1) return final ? KeyTokenOf(1, kEscKey, 0) : IncompleteToken();
  if (StartsReply(bytes)) return ScanControlString(bytes, 2, final);
  // What may begin a reply waits for the byte after it.
  if (bytes.size() == 2 && std::string_view("P]_").find(bytes[1]) != std::string_view::npos && !final)
    return IncompleteToken();
  switch (bytes[1]) {
    case '[': return FinishSequence(ScanCsi(bytes, final), bytes, final);
    case 'O': return FinishSequence(ScanSs3(bytes), bytes, final);
    case kEsc: return ScanEscapeEscape(bytes, final);
    default: return WithAltPrefix(ScanChar(bytes.substr(1), final, charset));
  }
}

}  // namespace

const TerminalCharset& Utf8Charset() {
  static const TerminalCharset utf8;
  return utf8;
}

KeyToken ScanKey(std::string_view bytes, bool final, const TerminalCharset& charset) {
  return bytes[0] == kEsc ? ScanEscape(bytes, final, charset) : ScanChar(bytes, final, charset);
}

}  // namespace host
