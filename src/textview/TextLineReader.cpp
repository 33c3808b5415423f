#include "textview/TextLineReader.h"

#include "textview/ByteWords.h"

#include <algorithm>

namespace {

constexpr char kCarriageReturn = 0x0D;
constexpr char kLineFeed = 0x0A;
constexpr char kEndOfText = 0x1A;


struct LineEnd {
  std::size_t at;             // the first CR, LF or Ctrl-Z, or the end of the text
  std::size_t continuations;  // the bytes before it that continue a UTF-8 sequence
};

// Eight bytes at a time.
LineEnd FindLineEnd(std::string_view text) {
  using namespace byte_words;
  std::size_t continuations = 0;
  for (std::size_t pos = 0; pos < text.size(); pos += 8) {
    const std::size_t count = text.size() - pos;
    const std::uint64_t word = Load(text.data() + pos, count);
    const std::uint64_t continuing = ContinuationBytes(word);
    // Line ends are control bytes: only words with one are looked at closely.
    const std::uint64_t ends = AnyByteBelow(word, kEndOfText + 1) == 0
                                   ? 0
                                   : (BytesEqualTo(word, kCarriageReturn) | BytesEqualTo(word, kLineFeed) |
                                      BytesEqualTo(word, kEndOfText)) & FirstBytes(count);
    if (ends != 0) {
      const std::size_t end = FirstMarked(ends);
      return {pos + end, continuations + CountMarks(continuing & FirstBytes(end))};
    }
    continuations += CountMarks(continuing);
  }
  return {text.size(), continuations};
}

bool ContinuesSequence(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t CountCharacters(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return !ContinuesSequence(c); }));
}

// How many bytes of run fit behind line within the limits of characters and bytes;
// `full` is set once something had to be left out.
std::size_t BytesThatFit(const std::string& line, std::string_view run, bool& full) {
  if (full) return 0;
  // Never more characters than bytes: short lines need no counting.
  if (line.size() + run.size() <= TLineList::kMaxLineLength) return run.size();
  const std::size_t room = TLineList::kMaxLineBytes - line.size();
  std::size_t characters = CountCharacters(line);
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

void TTextLineReader::ReadLine(std::string& line) {
  line.clear();
  bool full = false;
  std::size_t characters = 0;
  while (!ended_) {
    const std::string_view ahead = input_.Buffered();
    if (ahead.empty()) {
      ended_ = true;
      break;
    }
    CheckNewBlock();
    const LineEnd stop = FindLineEnd(ahead);
    const std::string_view run = ahead.substr(0, stop.at);
    line.append(run.data(), BytesThatFit(line, run, full));
    input_.Skip(run.size());
    characters += run.size() - stop.continuations;
    if (stop.at == ahead.size()) continue;
    const char end = ahead[stop.at];
    if (end == kEndOfText) {
      ended_ = true;  // nothing after a Ctrl-Z is read
      break;
    }
    input_.Skip(1);
    if (end == kCarriageReturn && input_.Peek() == static_cast<unsigned char>(kLineFeed)) input_.Get();
    break;
  }
  lineCharacters_ = std::min(characters, kMaxLineLength);
}

void TTextLineReader::CheckNewBlock() {
  if (textEndChecked_ || input_.Fills() == checkedFills_) return;
  checkedFills_ = input_.Fills();
  std::string_view block = input_.Block();
  if (const std::size_t end = block.find(kEndOfText); end != std::string_view::npos) {
    block = block.substr(0, end);
    textEndChecked_ = true;
  }
  check_.Feed(block);
}
