// Lines of a text file: a line ends at CR, and a LF right after the CR belongs to the
// line end; a lone LF is an ordinary character. Ctrl-Z or the end of the file ends the
// text. Lines keep their first 255 bytes.
#pragma once

#include <cstddef>
#include <string>

#include "host/dos/BufferedReader.h"
#include "textview/LineList.h"

class TTextLineReader {
 public:
  static constexpr std::size_t kMaxLineLength = TLineList::kMaxLineLength;

  explicit TTextLineReader(host::dos::BufferedReader& input) : input_(input) {}

  // True when the end of the file or a Ctrl-Z comes next.
  bool AtEnd();
  // Reads the next line into `line`, without its line end.
  void ReadLine(std::string& line);

 private:
  host::dos::BufferedReader& input_;
  bool ended_ = false;
};
