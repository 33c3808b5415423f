#include "host/cells/CellMarks.h"

#include <map>
#include <vector>

namespace host {

namespace {

constexpr char16_t kFirstEntry = 0xE000;
constexpr char16_t kLastEntry = 0xF8FF;

bool NamesEntry(char16_t mark) { return mark >= kFirstEntry && mark <= kLastEntry; }

// The sequences of marks seen in cells with more than one, for the whole run; bounded by
// the codes that can name them.
class TMarkTable {
 public:
  static TMarkTable& Instance() {
    static TMarkTable table;  // the cells that name its entries live as long as the screen
    return table;
  }

  // The code naming the sequence; 0 when the table is full.
  char16_t Enter(const std::u32string& marks) {
    if (const auto found = codes_.find(marks); found != codes_.end()) return found->second;
    if (sequences_.size() > static_cast<std::size_t>(kLastEntry - kFirstEntry)) return 0;
    const auto code = static_cast<char16_t>(kFirstEntry + sequences_.size());
    sequences_.push_back(marks);
    codes_.emplace(marks, code);
    return code;
  }

  const std::u32string& Sequence(char16_t code) const { return sequences_[code - kFirstEntry]; }

 private:
  std::vector<std::u32string> sequences_;
  std::map<std::u32string, char16_t> codes_;
};

}  // namespace

std::u32string MarksOf(const Cell& cell) {
  if (cell.mark == 0) return {};
  if (NamesEntry(cell.mark)) return TMarkTable::Instance().Sequence(cell.mark);
  return std::u32string(1, cell.mark);
}

void AddMark(Cell& cell, char32_t mark) {
  std::u32string marks = MarksOf(cell);
  if (marks.size() >= kMostMarksInCell) return;
  marks.push_back(mark);
  if (marks.size() == 1 && mark <= 0xFFFF) {
    cell.mark = static_cast<char16_t>(mark);
    return;
  }
  if (const char16_t code = TMarkTable::Instance().Enter(marks)) cell.mark = code;
}

}  // namespace host
