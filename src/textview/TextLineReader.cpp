#include "textview/TextLineReader.h"

#include <array>

namespace {

constexpr int kCarriageReturn = 0x0D;
constexpr int kLineFeed = 0x0A;
constexpr int kEndOfText = 0x1A;

}  // namespace

bool TTextLineReader::AtEnd() {
  if (!ended_) {
    const int next = input_.Peek();
    ended_ = next < 0 || next == kEndOfText;
  }
  return ended_;
}

void TTextLineReader::ReadLine(std::string& line) {
  std::array<char, kMaxLineLength> kept;
  std::size_t length = 0;
  while (!ended_) {
    const int byte = input_.Get();
    if (byte < 0 || byte == kEndOfText) {
      ended_ = true;  // nothing after a Ctrl-Z is read
    } else if (byte == kCarriageReturn) {
      if (input_.Peek() == kLineFeed) input_.Get();
      break;
    } else if (length < kept.size()) {
      kept[length++] = static_cast<char>(byte);
    }
  }
  line.assign(kept.data(), length);
}
