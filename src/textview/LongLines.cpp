/*
 * Measures a line block by block, a cell for each character, and sets a mark of column and offset
 * at each block, so that cells far along are read from the mark before them. Width and Cells both
 * go through Measure, which keeps its results by the line's start. Each Read fills the same
 * buffer_, so a view it returns lasts until the next Read.
 */
#include "textview/LongLines.h"

#include <algorithm>

#include "textview/LineScanner.h"
#include "textview/TextCells.h"
#include "utf8/Sequence.h"
#include "utf8/TextCheck.h"

namespace textview {

namespace {

constexpr std::size_t kBlock = 256 * 1024;
// Lines measured before what was measured is forgotten.
constexpr std::size_t kMeasuredMax = 64;

}  // namespace

std::string_view TLongLines::Read(std::uint64_t offset, std::size_t count) {
  buffer_.resize(std::max(count, kBlock));
  TTextSource& source = lines_.Source();
  std::size_t done = 0;
  while (done < count) {
    const std::size_t got = source.ReadAt(offset + done, std::span<char>(buffer_.data() + done, count - done));
    if (got == 0) break;
    done += got;
  }
  return {buffer_.data(), done};
}

TLongLines::TMeasured* TLongLines::Measure(std::uint64_t n) {
  const std::optional<std::uint64_t> start = lines_.StartFor(n);
  if (!start) return nullptr;
  if (lines_.Source().Size() != size_ || measured_.size() >= kMeasuredMax) {
    measured_.clear();
    size_ = lines_.Source().Size();
  }
  if (const auto found = measured_.find(*start); found != measured_.end()) return &found->second;
  TMeasured line;
  line.utf8 = lines_.ShowsUtf8(n);
  std::uint64_t offset = *start;
  if (offset == 0 && line.utf8 && Read(0, kByteOrderMark.size()) == kByteOrderMark) offset = kByteOrderMark.size();
  for (;;) {
    line.marks.push_back({line.width, offset});
    const std::string_view block = Read(offset, kBlock);
    const std::string_view part = block.substr(0, FirstLineEnd(block));
    line.width += line.utf8 ? utf8::CountValidCharacters(part) : part.size();
    offset += part.size();
    // A part shorter than a block means that the line or the text ended in it. A line of 600 KiB
    // in single bytes, from offset 0, gets marks at 0, 262144 and 524288.
    if (part.size() < kBlock) break;
  }
  return &measured_.emplace(*start, std::move(line)).first->second;
}

std::uint64_t TLongLines::Width(std::uint64_t n) {
  const TMeasured* line = Measure(n);
  return line ? line->width : 0;
}

std::uint64_t TLongLines::OffsetOf(const TMeasured& line, std::uint64_t column) {
  const auto mark = std::prev(std::upper_bound(line.marks.begin(), line.marks.end(), column,
                                               [](std::uint64_t c, const TMark& m) { return c < m.column; }));
  // With a byte for each cell, column 300000 lies 37856 bytes after the mark at column 262144.
  if (!line.utf8) return mark->offset + (column - mark->column);
  std::uint64_t reached = mark->column;
  const std::string_view block = Read(mark->offset, kBlock);
  std::size_t pos = 0;
  for (; pos < block.size(); ++pos) {
    // This also passes over the rest of a character cut by the block's start. For the bytes 61 C3
    // A9 62 and column 2, the walk stops at position 3.
    if (utf8::IsContinuationByte(static_cast<unsigned char>(block[pos]))) continue;
    if (reached == column) break;
    ++reached;
  }
  return mark->offset + pos;
}

std::u32string TLongLines::Cells(std::uint64_t n, std::uint64_t column, std::size_t count) {
  const TMeasured* line = Measure(n);
  if (!line || column >= line->width) return {};
  // A UTF-8 character takes at most four bytes, so this reads enough for count cells. OffsetOf has
  // finished with buffer_ before this Read fills it anew.
  const std::string_view bytes = Read(OffsetOf(*line, column), line->utf8 ? 4 * count + 4 : count);
  const std::string_view part = bytes.substr(0, FirstLineEnd(bytes));
  return TextCells(part, line->utf8, count).substr(0, count);
}

}  // namespace textview
