#include "textview/TextLineReader.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr char kCarriageReturn = 0x0D;
constexpr char kLineFeed = 0x0A;
constexpr char kEndOfText = 0x1A;

bool ContinuesSequence(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

bool EndsLine(char c) { return c == kCarriageReturn || c == kLineFeed || c == kEndOfText; }

// Sixteen bytes in one vector (the compiler's vector extension, SSE2 or NEON).
using Bytes = char __attribute__((vector_size(16)));

// The first CR, LF or Ctrl-Z in text, or its size: sixteen bytes at a time.
std::size_t FindLineEnd(std::string_view text) {
  std::size_t pos = 0;
  for (; pos + sizeof(Bytes) <= text.size(); pos += sizeof(Bytes)) {
    Bytes bytes;
    std::memcpy(&bytes, text.data() + pos, sizeof bytes);
    const auto ends = (bytes == kCarriageReturn) | (bytes == kLineFeed) | (bytes == kEndOfText);
    std::uint64_t halves[2];
    std::memcpy(halves, &ends, sizeof halves);
    if ((halves[0] | halves[1]) == 0) continue;
    const std::uint64_t marks = halves[0] != 0 ? halves[0] : halves[1];
    return pos + (halves[0] != 0 ? 0 : 8) + static_cast<std::size_t>(std::countr_zero(marks)) / 8;
  }
  while (pos < text.size() && !EndsLine(text[pos])) ++pos;
  return pos;
}

// How many bytes of run fit behind `kept` within the limits of characters and bytes;
// `full` is set once something had to be left out.
std::size_t BytesThatFit(std::string_view kept, std::string_view run, bool& full) {
  if (full) return 0;
  // Never more characters than bytes: short lines need no counting.
  if (kept.size() + run.size() <= TLineList::kMaxLineLength) return run.size();
  const std::size_t room = TLineList::kMaxLineBytes - kept.size();
  std::size_t characters = CountUtf8Characters(kept);
  for (std::size_t pos = 0; pos < run.size(); ++pos) {
    const bool newCharacter = !ContinuesSequence(run[pos]);
    if (pos == room || (newCharacter && characters == TLineList::kMaxLineLength)) {
      full = true;
      return pos;
    }
    characters += newCharacter ? 1 : 0;
  }
  return run.size();
}

}  // namespace

bool TTextLineReader::AtEnd() {
  if (!ended_) {
    const int next = input_.Peek();
    ended_ = next < 0 || next == kEndOfText;
  }
  return ended_;
}

std::string_view TTextLineReader::ReadLine() {
  assembled_.clear();
  full_ = false;
  for (;;) {
    const std::string_view ahead = input_.Buffered();
    if (ahead.empty()) {
      ended_ = true;
      return line_ = assembled_;
    }
    if (input_.Fills() != checkedFills_) CheckNewBlock();
    const std::size_t end = FindLineEnd(ahead);
    const std::string_view run = ahead.substr(0, end);
    input_.Skip(run.size());
    if (end == ahead.size()) {
      AppendFitting(run);
      continue;
    }
    // A CR at the block's end may need a refill to see its LF: the line is kept first.
    const bool wholeInBlock = assembled_.empty() && !(ahead[end] == kCarriageReturn && end + 1 == ahead.size());
    if (wholeInBlock) {
      line_ = run.substr(0, BytesThatFit({}, run, full_));
    } else {
      AppendFitting(run);
      line_ = assembled_;
    }
    ended_ = !ConsumeLineEnd(ahead[end]);
    return line_;
  }
}

std::size_t TTextLineReader::LineCharacters() const { return std::min(CountUtf8Characters(line_), kMaxLineLength); }

void TTextLineReader::CheckNewBlock() {
  checkedFills_ = input_.Fills();
  if (textEndChecked_) return;
  std::string_view block = input_.Block();
  if (const std::size_t end = block.find(kEndOfText); end != std::string_view::npos) {
    block = block.substr(0, end);
    textEndChecked_ = true;
  }
  check_.Feed(block);
}

bool TTextLineReader::ConsumeLineEnd(char end) {
  if (end == kEndOfText) return false;  // nothing after a Ctrl-Z is read
  if (!lineEnded_) linuxForm_ = end == kLineFeed;
  lineEnded_ = true;
  input_.Skip(1);
  if (end == kCarriageReturn && input_.Peek() == static_cast<unsigned char>(kLineFeed)) input_.Get();
  return true;
}

void TTextLineReader::AppendFitting(std::string_view run) {
  assembled_.append(run.data(), BytesThatFit(assembled_, run, full_));
}
