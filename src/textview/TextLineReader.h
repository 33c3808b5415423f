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
#include <string_view>

#include "host/dos/BufferedReader.h"
#include "textview/LineList.h"
#include "textview/Utf8Check.h"

class TTextLineReader {
 public:
  static constexpr std::size_t kMaxLineLength = TLineList::kMaxLineLength;

  explicit TTextLineReader(host::dos::BufferedReader& input) : input_(input) {}

  // True when the end of the file or a Ctrl-Z comes next.
  bool AtEnd();
  // The next line, without its line end; valid until the next call of ReadLine or
  // AtEnd. A line that lies whole in the read buffer is not copied.
  std::string_view ReadLine();

  // Whether the text read so far is UTF-8 text (decided once the text has ended).
  bool IsUtf8Text() const { return check_.IsUtf8Text(); }
  // False once the text can no longer turn out to be UTF-8 text.
  bool MayBeUtf8Text() const { return check_.MayBeUtf8Text(); }
  // The characters of the last line read (at most 255), counted as UTF-8: right once the
  // text turns out to be UTF-8 text.
  std::size_t LineCharacters() const;
  // Whether the text is in Linux form: its first line ends in a line feed alone.
  bool LinuxForm() const { return linuxForm_; }

 private:
  // Each block the reader fills goes to the UTF-8 check whole, up to a Ctrl-Z.
  void CheckNewBlock();
  // Consumes the line end `end`; false at a Ctrl-Z, which ends the text.
  bool ConsumeLineEnd(char end);
  // Appends what of `run` still fits behind the line being assembled.
  void AppendFitting(std::string_view run);

  host::dos::BufferedReader& input_;
  TUtf8Check check_;
  bool ended_ = false;
  bool full_ = false;  // the line being read has left something out
  std::string assembled_;  // a line that spans blocks
  std::string_view line_;
  std::uint64_t checkedFills_ = 0;
  bool textEndChecked_ = false;
  bool lineEnded_ = false;  // a line end has been read
  bool linuxForm_ = false;
};
