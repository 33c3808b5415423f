/*
 * Splits raw terminal input into keys, mouse reports, replies and unfinished sequences.
 * NextInputPiece decides by the byte after an Esc and hands longer forms to ControlSequence or
 * ControlString; the scanning functions call it repeatedly and advance by the length it returns.
 * No state is kept between calls, so an unfinished sequence is recognised only when its bytes are
 * passed again together with the rest.
 */
#include "host/video/TerminalReplies.h"

namespace host::video {

namespace {

constexpr char kEsc = '\x1b';
constexpr char kBel = '\x07';

// A byte above 7Fh fails this test and the two below, whether char is signed or not.
bool IsCsiParameter(char c) { return c >= 0x30 && c <= 0x3F; }
bool IsCsiIntermediate(char c) { return c >= 0x20 && c <= 0x2F; }
bool IsCsiFinal(char c) { return c >= 0x40 && c <= 0x7E; }

// A control string (APC, DCS, OSC) runs to ST (ESC \) or BEL.
InputPiece ControlString(std::string_view bytes) {
  for (std::size_t i = 2; i < bytes.size(); ++i) {
    if (bytes[i] == kBel) return {InputPieceKind::Reply, i + 1};
    // An Esc without a backslash ends the string in front of it and starts the next piece: ESC _ G
    // ESC [ A gives a Reply of length 3, then a key. An Esc as the last byte leaves the string
    // incomplete, as a backslash may follow.
    if (bytes[i] == kEsc && i + 1 < bytes.size()) return {InputPieceKind::Reply, bytes[i + 1] == '\\' ? i + 2 : i};
  }
  return {InputPieceKind::Incomplete, bytes.size()};
}

InputPiece ControlSequence(std::string_view bytes) {
  constexpr std::size_t kX10MouseLength = 6;
  // The three bytes after ESC [ M are raw values, so this report is measured by length and not
  // searched for a final byte.
  if (bytes.size() > 2 && bytes[2] == 'M') {
    return bytes.size() >= kX10MouseLength ? InputPiece{InputPieceKind::Mouse, kX10MouseLength}
                                           : InputPiece{InputPieceKind::Incomplete, bytes.size()};
  }
  std::size_t i = 2;
  while (i < bytes.size() && IsCsiParameter(bytes[i])) ++i;
  while (i < bytes.size() && IsCsiIntermediate(bytes[i])) ++i;
  if (i == bytes.size()) return {InputPieceKind::Incomplete, bytes.size()};
  // The offending byte is not included, so an Esc there can still begin a sequence of its own.
  if (!IsCsiFinal(bytes[i])) return {InputPieceKind::Key, i};  // malformed: taken as typed
  const char marker = bytes.size() > 2 ? bytes[2] : 0;
  const char final = bytes[i];
  if (marker == '<' && (final == 'M' || final == 'm')) return {InputPieceKind::Mouse, i + 1};
  if (marker == '?' && final == 'c') return {InputPieceKind::Reply, i + 1};
  return {InputPieceKind::Key, i + 1};
}

bool ListsAttribute(std::string_view parameters, std::string_view attribute) {
  while (!parameters.empty()) {
    const std::size_t end = parameters.find(';');
    // Whole items are compared, so 62;4 lists 4 but 62;14 does not.
    if (parameters.substr(0, end) == attribute) return true;
    if (end == std::string_view::npos) break;
    parameters.remove_prefix(end + 1);
  }
  return false;
}

}  // namespace

// The length is at least 1, which lets the loops over the input end. A UTF-8 character of several
// bytes comes out as one Key per byte.
InputPiece NextInputPiece(std::string_view bytes) {
  if (bytes[0] != kEsc) return {InputPieceKind::Key, 1};
  if (bytes.size() == 1) return {InputPieceKind::Incomplete, 1};
  switch (bytes[1]) {
    case '[':
      return ControlSequence(bytes);
    case '_':
    case 'P':
    case ']':
      return ControlString(bytes);
    default:
      return {InputPieceKind::Key, 2};  // Alt with a key, or SS3 and its final
  }
}

InputScan ScanInput(std::string_view bytes) {
  InputScan scan;
  while (scan.consumed < bytes.size()) {
    const InputPiece piece = NextInputPiece(bytes.substr(scan.consumed));
    // The key itself is not counted in consumed, so it is still there for KeysAfterFirstKey to
    // skip.
    if (piece.kind == InputPieceKind::Key) {
      scan.keyPressed = true;
      break;
    }
    if (piece.kind == InputPieceKind::Incomplete) break;
    scan.consumed += piece.length;
  }
  return scan;
}

std::string KeysIn(std::string_view bytes) {
  std::string keys;
  while (!bytes.empty()) {
    const InputPiece piece = NextInputPiece(bytes);
    if (piece.kind == InputPieceKind::Key || piece.kind == InputPieceKind::Incomplete)
      keys += bytes.substr(0, piece.length);
    // An incomplete piece reaches to the end of the bytes, so it is the last one.
    bytes.remove_prefix(piece.length);
  }
  return keys;
}

std::string KeysAfterFirstKey(std::string_view bytes) {
  const InputScan scan = ScanInput(bytes);
  if (!scan.keyPressed) return {};
  bytes.remove_prefix(scan.consumed);
  return KeysIn(bytes.substr(NextInputPiece(bytes).length));
}

ProbeAnswer ReadProbeAnswer(std::string_view bytes) {
  ProbeAnswer answer;
  while (!bytes.empty()) {
    const InputPiece piece = NextInputPiece(bytes);
    const std::string_view text = bytes.substr(0, piece.length);
    if (piece.kind == InputPieceKind::Key) answer.keyPressed = true;
    if (piece.kind == InputPieceKind::Reply && text.starts_with("\x1b[?")) {
      answer.complete = true;
      // Drops ESC [ ? in front and the c at the end: from the 8 bytes of ESC [?62;4c, the 4 bytes
      // 62;4 remain.
      answer.sixel = answer.sixel || ListsAttribute(text.substr(3, text.size() - 4), "4");
    }
    if (piece.kind == InputPieceKind::Reply && text.starts_with("\x1b_G") && text.find("i=31") != text.npos) {
      answer.kitty = true;
    }
    bytes.remove_prefix(piece.length);
  }
  return answer;
}

}  // namespace host::video
