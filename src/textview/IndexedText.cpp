#include "textview/IndexedText.h"

#include <algorithm>
#include <optional>

#include "textview/LineScanner.h"
#include "textview/TextCells.h"
#include "textview/TextOpening.h"
#include "tv/HeapBudget.h"

namespace textview {

namespace {

// Counting reads blocks small enough to be scanned while still in the cache.
constexpr std::size_t kCountBlock = 128 * 1024;
// Counting further than this reads ahead on a thread.
constexpr std::uint64_t kReadAheadFrom = 32 << 20;
// The first read when looking for a line from a known start.
constexpr std::size_t kFirstStep = 4096;

}  // namespace

std::unique_ptr<TLineIndex> TIndexedText::MakeIndex() {
  // A line of 255 characters is at most a tab stop of cells each as shown.
  return std::make_unique<TLineIndex>([this](std::uint64_t start, std::uint64_t bytes) { return WidthAt(start, bytes); },
                                      form_.Cuts() ? kTabStop * kMaxLineLength : form_.MaxCells());
}

void TIndexedText::Start() { index_ = MakeIndex(); }

void TIndexedText::Drop() {
  ForgetCounting();
  index_.reset();
}

void TIndexedText::ForgetCounting() {
  ahead_.reset();
  recent_ = {};
}

void TIndexedText::CountHead(std::uint64_t bytes, std::uint64_t lines) {
  const std::span<char> block = reads_.Block();
  while (index_->Scanned() < bytes && !index_->Ended() && index_->Lines() < lines) {
    const std::uint64_t at = index_->Scanned();
    const std::size_t got = reads_.Read(at, block.first(static_cast<std::size_t>(std::min<std::uint64_t>(bytes - at, kHeadBlock))));
    if (got == 0 || index_->Feed({block.data(), got}) == 0) break;
  }
}

bool TIndexedText::CountOn(std::uint64_t bytes) {
  TTextSource& source = reads_.Source();
  StartReadingAhead();
  for (std::uint64_t done = 0; done < bytes;) {
    const std::uint64_t at = index_->Scanned();
    const std::uint64_t size = source.Size();
    if (at >= size) return source.Complete();
    std::string_view block = ahead_ ? ahead_->Take(at) : std::string_view();
    if (block.empty()) {
      const std::span<char> into = reads_.Block().first(static_cast<std::size_t>(std::min<std::uint64_t>(size - at, kCountBlock)));
      block = {into.data(), reads_.Read(at, into)};
    }
    const std::size_t got = block.size();
    const std::size_t taken = got > 0 ? index_->Feed(block) : 0;
    done += got;
    if (index_->Ended() || got == 0 || (taken == 0 && at + got >= size)) return index_->Ended() || source.Complete();
  }
  return false;
}

// A long way to count is read ahead on a thread while the blocks before are scanned,
// until the counting reaches the end.
void TIndexedText::StartReadingAhead() {
  const TTextSource& source = reads_.Source();
  const int fd = source.ReadAheadDescriptor();
  if (ahead_ || fd < 0 || source.Size() - index_->Scanned() <= kReadAheadFrom ||
      tv::HeapRoom() <= 2 * TReadAhead::kBlocks * TReadAhead::kBlock)
    return;
  ahead_ = std::make_unique<TReadAhead>(fd, index_->Scanned(), source.Size());
}

std::uint64_t TIndexedText::StartOf(std::uint64_t n) {
  TLineStart from = index_->Before(n);
  if (recent_.line <= n && recent_.line > from.line) from = recent_;
  TLineScanner scanner;
  scanner.Restart(from.line, from.offset);
  // Lines near the start found are read with little: each read twice the one before.
  for (std::size_t step = kFirstStep; scanner.LineEnds() < n; step = std::min(2 * step, TTextReads::kNearBytes)) {
    const std::size_t taken = scanner.Feed(
        reads_.Near(scanner.Offset(), step),
        [n](std::uint64_t number, std::uint64_t, std::uint64_t, std::uint64_t) { return number + 1 < n; },
        [n] { return TQuietLimits{~std::uint64_t{0}, n, ~std::uint64_t{0}}; });
    if (taken == 0 || scanner.Ended()) break;
  }
  recent_ = {scanner.LineEnds(), scanner.LineStart()};
  return scanner.LineStart();
}

std::uint64_t TIndexedText::LineOf(std::uint64_t offset) {
  const TLineStart from = index_->BeforeOffset(offset);
  TLineScanner scanner;
  scanner.Restart(from.line, from.offset);
  std::optional<std::uint64_t> found;
  for (std::size_t step = kFirstStep; !found; step = std::min(2 * step, TTextReads::kNearBytes)) {
    const std::size_t taken = scanner.Feed(
        reads_.Near(scanner.Offset(), step),
        [&](std::uint64_t number, std::uint64_t, std::uint64_t, std::uint64_t next) {
          if (next > offset) found = number;
          return !found;
        },
        [offset] { return TQuietLimits{~std::uint64_t{0}, ~std::uint64_t{0}, offset + 1}; });
    if (taken == 0 || scanner.Ended()) break;
  }
  return found.value_or(scanner.LineEnds());
}

const std::string& TIndexedText::LineAt(std::uint64_t start) {
  if (const std::string* kept = reads_.KeptLine(start)) return *kept;
  std::string_view line = BytesOfLine(start, form_.Cuts() ? kMaxLineBytes + 1 : kLongLine);
  std::string longer;
  if (!form_.Cuts() && FirstLineEnd(line) == kLongLine && tv::HeapRoom() > 4 * kKeptStart) {
    longer.resize(kKeptStart);
    longer.resize(reads_.Read(start, longer));
    line = longer;
  }
  line = line.substr(0, FirstLineEnd(line));
  if (start == 0 && form_.utf8 && line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
  return reads_.Keep(start, form_.Kept(line));
}

// Up to `most` bytes at `start`: those the near bytes hold where they reach the line's end
// (the next lines of a screen), else read there.
std::string_view TIndexedText::BytesOfLine(std::uint64_t start, std::size_t most) {
  const std::string_view held = reads_.Held(start).substr(0, most);
  if (held.size() == most || FirstLineEnd(held) < held.size()) return held;
  return reads_.Near(start, most);
}

std::size_t TIndexedText::WidthAt(std::uint64_t start, std::uint64_t bytes) {
  if (!form_.utf8 && !form_.linuxForm) return static_cast<std::size_t>(std::min<std::uint64_t>(bytes, form_.MaxCells()));
  if (bytes < kLongLine) return form_.Width(LineAt(start));
  return static_cast<std::size_t>(std::min<std::uint64_t>(longLines_.Width(LongLine(start)), form_.MaxCells()));
}

TLongLineShapes::TLine TIndexedText::LongLine(std::uint64_t start) {
  const bool utf8 = form_.ShowsUtf8(LineAt(start));
  if (start == 0 && utf8 && reads_.Near(0, kByteOrderMark.size()) == kByteOrderMark) start = kByteOrderMark.size();
  const auto read = [this, start](std::uint64_t offset, std::size_t count) {
    const std::string_view bytes = reads_.Near(start + offset, count);
    return bytes.substr(0, FirstLineEnd(bytes));
  };
  return {start, read, utf8, form_.linuxForm};
}

std::uint64_t TIndexedText::LongColumnAt(std::uint64_t start, std::uint64_t offset) {
  const TLongLineShapes::TLine line = LongLine(start);
  // Its key is where its bytes start, past a byte order mark.
  return longLines_.ColumnAt(line, offset - std::min(offset, line.key));
}

}  // namespace textview
