// Lines of a text file: a line ends at CR, at LF or at the pair CR LF (an LF right after
// a CR belongs to that line end), so DOS and Linux files read alike. Ctrl-Z or the end
// of the file ends the text. A line keeps its first 255 characters, a character being a
// byte that does not continue a UTF-8 sequence together with the bytes that do: a UTF-8
// character is never split, and in CP437 text 255 bytes are always among those kept.
// Every byte of the text also goes to the UTF-8 check.
#pragma once

#include <cstddef>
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

 private:
  host::dos::BufferedReader& input_;
  TUtf8Check check_;
  bool ended_ = false;
};
