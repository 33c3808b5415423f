// Lines of a text file: a line ends at CR, at LF or at the pair CR LF (an LF right after
// a CR belongs to that line end), so DOS and Linux files read alike. Ctrl-Z or the end
// of the file ends the text. A line keeps its first 255 characters, a character being a
// byte that does not continue a UTF-8 sequence together with the bytes that do: a UTF-8
// character is never split, and in CP437 text 255 bytes are always among those kept.
// Every byte of the text also goes to the UTF-8 check.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "host/dos/BufferedReader.h"
#include "textview/LineList.h"
#include "textview/Utf8Check.h"

class TTextLineReader {
 public:
  static constexpr std::size_t kMaxLineLength = TLineList::kMaxLineLength;

  explicit TTextLineReader(host::dos::BufferedReader& input) : input_(input) {}

  // True when the end of the file or a Ctrl-Z comes next.
  bool AtEnd();
  // Reads the next line into `line`, without its line end.
  void ReadLine(std::string& line);

  // Whether the text read so far is UTF-8 text (decided once the text has ended).
  bool IsUtf8Text() const { return check_.IsUtf8Text(); }
  // The characters of the last line read (at most 255), counted as UTF-8: right once the
  // text turns out to be UTF-8 text.
  std::size_t LineCharacters() const { return lineCharacters_; }

 private:
  // Each block the reader fills goes to the UTF-8 check whole, up to a Ctrl-Z.
  void CheckNewBlock();


  host::dos::BufferedReader& input_;
  TUtf8Check check_;
  bool ended_ = false;
  std::size_t lineCharacters_ = 0;
  std::uint64_t checkedFills_ = 0;
  bool textEndChecked_ = false;
};
