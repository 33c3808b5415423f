#include "textview/TextLineReader.h"

#include <algorithm>

namespace {

constexpr char kCarriageReturn = 0x0D;
constexpr char kLineFeed = 0x0A;
constexpr char kEndOfText = 0x1A;

bool EndsLineOrText(char c) { return c == kCarriageReturn || c == kLineFeed || c == kEndOfText; }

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
  while (!ended_) {
    const std::string_view ahead = input_.Buffered();
    if (ahead.empty()) {
      ended_ = true;
      break;
    }
    const auto stop = std::find_if(ahead.begin(), ahead.end(), EndsLineOrText);
    const std::string_view run = ahead.substr(0, static_cast<std::size_t>(stop - ahead.begin()));
    check_.Feed(ahead.substr(0, run.size() + (stop == ahead.end() ? 0 : 1)));  // with its line end
    line.append(run.data(), BytesThatFit(line, run, full));
    input_.Skip(run.size());
    if (stop == ahead.end()) continue;
    const char end = *stop;
    if (end == kEndOfText) {
      ended_ = true;  // nothing after a Ctrl-Z is read
      break;
    }
    input_.Skip(1);
    if (end == kCarriageReturn && input_.Peek() == static_cast<unsigned char>(kLineFeed)) input_.Get();
    break;
  }
}
