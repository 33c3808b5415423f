// Turns a child's terminal output, byte by byte, into the video BIOS requests that a DOS
// console would have made, sent to VideoVector:
//   UTF-8 characters, BEL, BS, LF, CR and the other C0 bytes  -> 0Eh teletype output
//   ESC [ row ; col H (region-relative, 1-based)             -> 02h set cursor position
//   ESC [ 2 J                                                 -> 06h scroll up, clearing
//   ESC c                                                     -> 00h set video mode
// Every other escape sequence (CSI, OSC, DCS and the like) is dropped whole. A byte that
// is not part of valid UTF-8 is shown as its CP437 glyph.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace archive {

class ChildOutputTranslator {
 public:
  void Feed(std::string_view bytes);
  // At the end of the output: an unfinished UTF-8 sequence is shown byte by byte.
  void Finish();

 private:
  enum class State { Text, Escape, EscapeIntermediate, ControlSequence, String, StringEscape };

  void Take(unsigned char byte);
  void TakeText(unsigned char byte);
  void TakeUtf8(unsigned char byte);
  void TakeEscape(unsigned char byte);
  void TakeEscapeIntermediate(unsigned char byte);
  void TakeControlSequence(unsigned char byte);
  void TakeString(unsigned char byte);
  void TakeStringEscape(unsigned char byte);
  // Leaves an unfinished sequence for a byte that cannot continue it.
  void Abandon(unsigned char byte);
  void DispatchControlSequence(unsigned char finalByte);
  void FlushPendingBytes();

  State state_ = State::Text;
  std::string pending_;        // the UTF-8 sequence begun so far
  std::size_t expected_ = 0;   // its full length
  std::string parameters_;     // of the control sequence, capped
  bool intermediate_ = false;  // the control sequence has intermediate bytes
};

}  // namespace archive
