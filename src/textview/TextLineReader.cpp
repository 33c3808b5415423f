#include "textview/TextLineReader.h"

namespace {

constexpr int kCarriageReturn = 0x0D;
constexpr int kLineFeed = 0x0A;
constexpr int kEndOfText = 0x1A;

}  // namespace

bool TTextLineReader::AtEnd() {
  const int next = input_.Peek();
  return next < 0 || next == kEndOfText;
}

void TTextLineReader::ReadLine(std::string& line) {
  line.clear();
  while (!AtEnd()) {
    const int byte = input_.Get();
    if (byte == kCarriageReturn) {
      if (input_.Peek() == kLineFeed) input_.Get();
      return;
    }
    if (line.size() < kMaxLineLength) line.push_back(static_cast<char>(byte));
  }
}
