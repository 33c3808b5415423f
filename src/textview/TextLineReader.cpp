#include "textview/TextLineReader.h"

#include <algorithm>

namespace {

constexpr char kCarriageReturn = 0x0D;
constexpr int kLineFeed = 0x0A;
constexpr char kEndOfText = 0x1A;

}  // namespace

bool TTextLineReader::AtEnd() {
  if (!ended_) {
    const int next = input_.Peek();
    ended_ = next < 0 || next == kEndOfText;
  }
  return ended_;
}

void TTextLineReader::ReadLine(std::string& line) {
  line.clear();
  while (!ended_) {
    const std::string_view ahead = input_.Buffered();
    if (ahead.empty()) {
      ended_ = true;
      break;
    }
    // Bytes up to the next line end or Ctrl-Z; of a long line only the first 255 are kept.
    const auto stop = std::find_if(ahead.begin(), ahead.end(),
                                   [](char c) { return c == kCarriageReturn || c == kEndOfText; });
    const std::size_t run = static_cast<std::size_t>(stop - ahead.begin());
    const std::size_t room = kMaxLineLength - std::min(line.size(), kMaxLineLength);
    line.append(ahead.data(), std::min(run, room));
    input_.Skip(run);
    if (stop == ahead.end()) continue;
    if (*stop == kEndOfText) {
      ended_ = true;  // nothing after a Ctrl-Z is read
      break;
    }
    input_.Skip(1);
    if (input_.Peek() == kLineFeed) input_.Get();
    break;
  }
}
