/*
 * Runs a state machine over the child's output, one byte at a time. Feed passes each byte to Take,
 * which hands it to the function for the current state; that function prints, collects or drops it
 * and may change the state. State and collected bytes last between calls, so a sequence may be
 * split across two Feeds. Every visible effect ends as a VideoRegs request through
 * State().VideoVector. Finish belongs after the last Feed, or a half-received character would stay
 * unseen.
 */
#include "archive/ChildOutputTranslator.h"

#include <algorithm>
#include <charconv>

#include "archive/ShellHooks.h"
#include "utf8/Codec.h"
#include "utf8/Cp437.h"
#include "utf8/Sequence.h"

namespace archive {
namespace {

enum : std::uint8_t { kSetMode = 0x00, kSetCursor = 0x02, kScrollUp = 0x06, kTeletype = 0x0E };
enum : unsigned char {
  kBel = 0x07,
  kCan = 0x18,
  kSub = 0x1A,
  kEsc = 0x1B,
};
// Bounds the memory that an endless parameter list can take.
constexpr std::size_t kMaxParameters = 32;
constexpr std::uint8_t kTextMode = 0x03;

void Teletype(char32_t character) {
  VideoRegs regs{.ah = kTeletype, .al = character};
  State().VideoVector(regs);
}

// Turns a 1-based position into a 0-based screen one: origin 5 and column 3 give 7. Zero counts as
// 1, and results past 255 are held at 255.
std::uint8_t ScreenCoordinate(std::uint8_t origin, int oneBased) {
  return static_cast<std::uint8_t>(std::clamp(origin + std::max(oneBased, 1) - 1, 0, 0xFF));
}

void SetCursor(int row, int col) {
  VideoRegs regs{.ah = kSetCursor,
                 .bh = 0,
                 .dh = ScreenCoordinate(State().ShellRegion.Top, row),
                 .dl = ScreenCoordinate(State().ShellRegion.Left, col)};
  State().VideoVector(regs);
}

void ClearWindow() {
  // A line count of 0 blanks the whole rectangle, rows 0 to 24 and columns 0 to 79, in the
  // region's attribute instead of scrolling it.
  VideoRegs regs{.ah = kScrollUp, .al = 0, .bh = State().ShellRegion.Attr, .ch = 0, .cl = 0, .dh = 24, .dl = 79};
  State().VideoVector(regs);
}

void ResetMode() {
  VideoRegs regs{.ah = kSetMode, .al = kTextMode};
  State().VideoVector(regs);
}

// The numbers of "row;col" (missing ones 1); false for anything else.
bool CursorParameters(std::string_view text, int& row, int& col) {
  int values[2] = {1, 1};
  // "5;10" gives 5 and 10, ";7" gives 1 and 7. "1;2;3" leaves "3" over after two rounds and "?5"
  // is no number, so both are refused.
  for (int& value : values) {
    const std::size_t end = std::min(text.find(';'), text.size());
    const std::string_view number = text.substr(0, end);
    if (!number.empty()) {
      const auto [ptr, error] = std::from_chars(number.data(), number.data() + number.size(), value);
      if (error != std::errc() || ptr != number.data() + number.size()) return false;
    }
    // The limit matters for the last number, which has no semicolon after it to remove.
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  row = values[0];
  col = values[1];
  return text.empty();
}

}  // namespace

void ChildOutputTranslator::Feed(std::string_view bytes) {
  for (const char byte : bytes) Take(static_cast<unsigned char>(byte));
}

void ChildOutputTranslator::Finish() {
  FlushPendingBytes();
  // An escape sequence still open at the end is dropped without output.
  state_ = State::Text;
}

void ChildOutputTranslator::Take(unsigned char byte) {
  switch (state_) {
    case State::Text: return TakeText(byte);
    case State::Escape: return TakeEscape(byte);
    case State::EscapeIntermediate: return TakeEscapeIntermediate(byte);
    case State::ControlSequence: return TakeControlSequence(byte);
    case State::String: return TakeString(byte);
    case State::StringEscape: return TakeStringEscape(byte);
  }
}

void ChildOutputTranslator::TakeText(unsigned char byte) {
  // While a sequence is pending even ASCII bytes go to TakeUtf8, which notices the break. ESC is
  // thus acted on only once nothing is pending.
  if (!pending_.empty() || byte >= 0x80) return TakeUtf8(byte);
  if (byte == kEsc) {
    state_ = State::Escape;
    return;
  }
  Teletype(byte);
}

void ChildOutputTranslator::TakeUtf8(unsigned char byte) {
  // The broken start is shown as glyphs and the new byte begins afresh: C3 followed by 41 gives
  // the glyph for C3, then "A". The call back into TakeText cannot loop, as pending_ is empty by
  // then.
  if (!pending_.empty() && !utf8::Continues(pending_, byte)) {
    FlushPendingBytes();
    return TakeText(byte);
  }
  if (pending_.empty()) {
    expected_ = utf8::SequenceLength(byte);
    // A length of 0 marks a byte that cannot begin a sequence.
    if (expected_ == 0) return Teletype(utf8::Cp437Glyph(byte));
  }
  pending_ += static_cast<char>(byte);
  // For E2 82 AC the first two bytes only wait; the third completes the length of 3 and sends one
  // euro sign.
  if (pending_.size() < expected_) return;
  std::size_t pos = 0;
  const char32_t character = utf8::Decode(pending_, pos);
  pending_.clear();
  Teletype(character);
}

void ChildOutputTranslator::FlushPendingBytes() {
  for (const char byte : pending_) Teletype(utf8::Cp437Glyph(static_cast<unsigned char>(byte)));
  pending_.clear();
}

void ChildOutputTranslator::Abandon(unsigned char byte) {
  // The byte is handled as text and not lost, so a line feed inside a broken sequence still moves
  // the cursor.
  state_ = State::Text;
  TakeText(byte);
}

void ChildOutputTranslator::TakeEscape(unsigned char byte) {
  switch (byte) {
    case '[':
      // Cleared here because an abandoned or restarted sequence leaves its parameters behind.
      parameters_.clear();
      intermediate_ = false;
      state_ = State::ControlSequence;
      return;
    // These open the string sequences (OSC, DCS, SOS, PM, APC), whose contents must not reach the
    // screen.
    case ']': case 'P': case 'X': case '^': case '_':
      state_ = State::String;
      return;
    case 'c':
      state_ = State::Text;
      return ResetMode();
    // A repeated ESC starts over, so the state stays as it is.
    case kEsc:
      return;
  }
  // Sequences such as ESC ( B have a further byte to swallow; without this state the "B" would be
  // printed.
  if (byte >= 0x20 && byte <= 0x2F) {
    state_ = State::EscapeIntermediate;
  } else if (byte >= 0x30 && byte <= 0x7E) {
    state_ = State::Text;
  } else {
    Abandon(byte);
  }
}

void ChildOutputTranslator::TakeEscapeIntermediate(unsigned char byte) {
  if (byte >= 0x20 && byte <= 0x2F) return;
  if (byte >= 0x30 && byte <= 0x7E) {
    state_ = State::Text;
  } else if (byte == kEsc) {
    state_ = State::Escape;
  } else {
    Abandon(byte);
  }
}

void ChildOutputTranslator::TakeControlSequence(unsigned char byte) {
  // The range includes "?", so private sequences are collected as well and then match nothing: ESC
  // [ ? 2 J leaves "?2", which is not "2".
  if (byte >= 0x30 && byte <= 0x3F) {
    if (parameters_.size() < kMaxParameters) parameters_ += static_cast<char>(byte);
    else intermediate_ = true;  // too long to be one of ours: dropped
  } else if (byte >= 0x20 && byte <= 0x2F) {
    intermediate_ = true;
  } else if (byte >= 0x40 && byte <= 0x7E) {
    state_ = State::Text;
    DispatchControlSequence(byte);
  } else if (byte == kEsc) {
    state_ = State::Escape;
  } else {
    Abandon(byte);
  }
}

void ChildOutputTranslator::DispatchControlSequence(unsigned char finalByte) {
  // Set for intermediate bytes and for parameters over the cap; either way the sequence has been
  // read to its end and is now ignored.
  if (intermediate_) return;
  int row = 1, col = 1;
  if (finalByte == 'H' && CursorParameters(parameters_, row, col)) {
    // Missing numbers mean 1, so a bare ESC [ H goes to the region's top left corner.
    SetCursor(row, col);
  } else if (finalByte == 'J' && parameters_ == "2") {
    ClearWindow();
  }
}

void ChildOutputTranslator::TakeString(unsigned char byte) {
  // Besides ESC \, these three bytes end a string; other bytes, line feeds included, are
  // swallowed.
  if (byte == kBel || byte == kCan || byte == kSub) {
    state_ = State::Text;
  } else if (byte == kEsc) {
    state_ = State::StringEscape;
  }
}

void ChildOutputTranslator::TakeStringEscape(unsigned char byte) {
  if (byte == '\\') {
    state_ = State::Text;
  } else {
    // The ESC did not end the string but began a new sequence, so this byte is its second one: ESC
    // [ 2 J inside an unfinished title still clears.
    state_ = State::Escape;
    TakeEscape(byte);
  }
}

}  // namespace archive
