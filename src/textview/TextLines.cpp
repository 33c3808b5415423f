#include "textview/TextLines.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "textview/LineShaping.h"
#include "textview/TextCells.h"
#include "tv/HeapBudget.h"
#include "utf8/Sequence.h"
#include "utf8/TextCheck.h"

namespace textview {

namespace {

// Reading goes through these buffers, outside the heap, so that memory running low is
// judged by the lines alone. Each is used only within one call.
char BlockBuffer[TTextLines::kWholeText];
char LineBuffer[64 * 1024];

constexpr std::uint64_t kSliceBytes = 8 << 20;
// Counting reads blocks small enough to be scanned while still in the cache.
constexpr std::size_t kCountBlock = 128 * 1024;
// Before the first screen, smaller ones: each page of the buffer first used costs a fault.
constexpr std::size_t kHeadBlock = 32 * 1024;
// Lines of a long text counted before its first screen (more than a screen has).
constexpr std::uint64_t kFirstLines = 1000;
// Counting further than this reads ahead on a thread.
constexpr std::uint64_t kReadAheadFrom = 32 << 20;
// The first read when looking for a line from a known start.
constexpr std::size_t kFirstStep = 4096;
// Left free besides a text read whole in place.
constexpr std::size_t kInPlaceMargin = 64 * 1024;
constexpr std::size_t kCacheBytes = 1 << 20;
constexpr std::size_t kEndLinesMax = 1 << 16;
// A line kept whole without the DOS limits; of a longer one its start only.
constexpr std::size_t kLongLine = sizeof LineBuffer;

// The lines of a text, counted without a call per line.
std::uint64_t CountLines(std::string_view text) {
  TLineScanner scanner;
  const TQuietLimits anyRun{~std::uint64_t{0}, ~std::uint64_t{0}, ~std::uint64_t{0}};
  scanner.Feed(text, [](std::uint64_t, std::uint64_t, std::uint64_t, std::uint64_t) { return true; }, [&] { return anyRun; });
  return scanner.Lines();
}

}  // namespace

TTextLines::TTextLines(std::unique_ptr<TTextSource> source, TLineForm form, std::uint64_t wholeText)
    : source_(std::move(source)), form_(form), wholeText_(std::min(wholeText, kWholeText)) {}

void TTextLines::Open() { Load(false); }

void TTextLines::ForgetCounting() {
  ahead_.reset();
  cache_.clear();
  cachedBytes_ = 0;
  recent_ = {};
  endStarts_.clear();
  atEnd_ = false;
  widest_ = 0;
}

void TTextLines::Load(bool wholeNow) {
  opening_.reset();
  ForgetCounting();
  if (recentBlock_) recentBlock_->Forget();
  list_ = TLineList();
  index_.reset();
  memoryRanOut_ = false;
  source_->Refresh();
  const std::uint64_t size = source_->Size();
  const bool fits = source_->Complete() && size <= wholeText_;
  const auto head = static_cast<std::size_t>(std::min<std::uint64_t>(size, kWholeText));
  wholeLater_ = whole_ = false;
  // A long text is shown as its first block judges it, and judged on its first MiB with
  // the first slice.
  if (!fits) return ReadHead(JudgeHead(std::min(head, kCountBlock), false));
  // A short text is counted first, like a long one, so that the first screen needs no
  // more, and read whole with the next slice: when memory suffices, and when each byte
  // is one cell, so that the counting finds the widest line from the bytes alone.
  // Otherwise it is read whole at once, and stops where memory runs low, as the DOS
  // program did.
  if (!wholeNow && RoomToReadWhole(size)) {
    // Counted while it is judged, as one-cell bytes: kept only when it is so.
    form_.utf8 = form_.linux = false;
    index_ = MakeIndex();
    opening_ = std::make_unique<TOpening>(TOpening{{}, static_cast<std::size_t>(size)});
    // A first block that shows alike however the whole is judged is shown before it (read
    // in one piece: a shorter read ends the text).
    JudgeOn(opening_->judgement, std::min(opening_->size, kHeadBlock), true, index_.get());
    if (opening_->size > kHeadBlock && !opening_->judgement.ended && !form_.convertWri &&
        IsPlainText({BlockBuffer, opening_->judgement.form.bytes})) {
      form_.linux = opening_->judgement.form.linux;
      formDecided_ = opening_->judgement.form.lineEnd;
      return;
    }
    return FinishOpening();
  }
  whole_ = true;
  ReadWhole(static_cast<std::size_t>(size));
}

void TTextLines::FinishOpening() {
  if (!opening_) return;
  const std::unique_ptr<TOpening> opening = std::move(opening_);
  JudgeOn(opening->judgement, opening->size, true, index_.get());
  const THeadForm judged = Judged(opening->judgement, true);
  const bool utf8 = !form_.convertWri && judged.utf8;
  if (!utf8 && !(judged.linux && judged.tabOrBackspace)) {
    wholeLater_ = true;
    return ReadHead(judged, std::move(index_));
  }
  // Read whole now: judged and counted already.
  ReadWholeAsCounted(opening->size, TWholeKnown{judged.utf8, judged.linux, index_->Lines()});
}

// What counting kept for the lines shown so far goes with the index.
void TTextLines::ReadWholeAsCounted(std::size_t size, const TWholeKnown& known) {
  ForgetCounting();
  index_.reset();
  wholeLater_ = false;
  whole_ = true;
  ReadWhole(size, known);
}

// Room for the text and a line per byte.
bool TTextLines::RoomToReadWhole(std::uint64_t size) { return tv::HeapAvailable() / 16 > size + kInPlaceMargin; }

void TTextLines::ReadWhole(std::size_t size, std::optional<TWholeKnown> known) {
  // Kept where it was read when memory allows (room for a line per byte), so that the
  // lines need no copy; otherwise copied line by line until memory runs low.
  std::unique_ptr<char[]> read;
  if (RoomToReadWhole(size)) read = std::make_unique_for_overwrite<char[]>(size);
  const bool inPlace = read != nullptr;
  char* const into = inPlace ? read.get() : BlockBuffer;
  std::string_view text(into, static_cast<std::size_t>(ReadBytes(0, size, into)));
  text = text.substr(0, text.find(kEndOfText));
  if (!known) {
    utf8::TextCheck check;
    check.Feed(text);
    known = TWholeKnown{check.IsUtf8Text(), StartsLinuxForm(text), inPlace ? CountLines(text) : 0};
  }
  form_.utf8 = !form_.convertWri && known->utf8;
  form_.linux = known->linux;
  formDecided_ = true;
  if (inPlace) {
    list_.Adopt(std::move(read));
    list_.Reserve(static_cast<std::size_t>(known->lines));
  }
  const auto append = [this, text, inPlace](std::uint64_t start, std::uint64_t end) {
    if (tv::LowMemory()) return memoryRanOut_ = true, false;
    std::string_view line = text.substr(start, end - start);
    if (start == 0 && form_.utf8 && line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
    // Most lines are kept as they are: no copy, and measured only when they may be wider.
    std::string kept;
    const bool copied = form_.convertWri || (form_.cut && line.size() > kMaxLineLength);
    if (copied) line = kept = form_.Kept(line);
    if (form_.MostCells(line.size()) > widest_) widest_ = std::max(widest_, form_.Width(line));
    if (inPlace && !copied)
      list_.AppendAdopted(line);
    else
      list_.Append(line);
    return true;
  };
  TLineScanner scanner;
  scanner.Feed(text, [&](std::uint64_t, std::uint64_t start, std::uint64_t end, std::uint64_t) { return append(start, end); });
  if (!memoryRanOut_ && scanner.Lines() > scanner.LineEnds()) append(scanner.LineStart(), scanner.Offset());
}

std::unique_ptr<TLineIndex> TTextLines::MakeIndex() {
  // A line of 255 characters is at most a tab stop of cells each as shown.
  return std::make_unique<TLineIndex>([this](std::uint64_t start, std::uint64_t bytes) { return WidthAt(start, bytes); },
                                      form_.cut ? kTabStop * kMaxLineLength : form_.MaxCells());
}

void TTextLines::ReadHead(const THeadForm& judged, std::unique_ptr<TLineIndex> counted) {
  form_.utf8 = !form_.convertWri && judged.utf8;
  decided_ = judged.bytes >= kWholeText || (source_->Complete() && judged.bytes >= source_->Size());
  form_.linux = judged.linux;
  formDecided_ = judged.lineEnd;
  if (counted) {
    index_ = std::move(counted);
    return;
  }
  index_ = MakeIndex();
  // Counted at once: what the first screen needs; the slices count on from there.
  while (index_->Scanned() < judged.bytes && !index_->Ended() && index_->Lines() < kFirstLines) {
    const std::uint64_t at = index_->Scanned();
    const auto got = static_cast<std::size_t>(
        ReadBytes(at, static_cast<std::size_t>(std::min<std::uint64_t>(judged.bytes - at, kHeadBlock)), BlockBuffer));
    if (got == 0 || index_->Feed({BlockBuffer, got}) == 0) break;
  }
}

TTextLines::THeadForm TTextLines::JudgeHead(std::size_t head, bool wholeText, TLineIndex* countAlong) {
  THeadJudgement judgement;
  JudgeOn(judgement, head, wholeText, countAlong);
  return Judged(judgement, wholeText);
}

// The head is read a small block at a time.
void TTextLines::JudgeOn(THeadJudgement& judgement, std::size_t upTo, bool wholeText, TLineIndex* countAlong) {
  THeadForm& judged = judgement.form;
  while (!judgement.ended && judged.bytes < upTo) {
    // The index may have left a CR to be fed again with what follows it.
    const std::size_t from = countAlong ? std::min<std::size_t>(countAlong->Scanned(), judged.bytes) : judged.bytes;
    const auto got = static_cast<std::size_t>(ReadBytes(from, std::min(upTo - from, kHeadBlock), BlockBuffer));
    if (got <= judged.bytes - from) {
      judgement.ended = true;
      break;
    }
    const std::string_view read(BlockBuffer, got);
    const std::string_view block = read.substr(judged.bytes - from);
    judged.bytes += block.size();
    if (countAlong) countAlong->Feed(read);
    if (!judged.lineEnd) {
      const std::size_t end = FirstLineEnd(block);
      judged.lineEnd = end < block.size();
      judged.linux = judged.lineEnd && block[end] == kLineFeed;
    }
    const std::size_t textEnd = block.find(kEndOfText);
    const std::string_view text = block.substr(0, textEnd);
    judgement.check.Feed(text);
    if (wholeText && !judged.tabOrBackspace)
      judged.tabOrBackspace = HasTabOrBackspace(text);
    judgement.ended = textEnd != std::string_view::npos;
  }
}

TTextLines::THeadForm TTextLines::Judged(const THeadJudgement& judgement, bool wholeText) {
  THeadForm judged = judgement.form;
  judged.utf8 = wholeText ? judgement.check.IsUtf8Text() : judgement.check.StartsUtf8Text();
  return judged;
}

// A long text is judged once its first MiB or its end is there (a stream's may come
// later): counted again from its start when that changes the judgement.
void TTextLines::DecideOnFirstMiB() {
  if (decided_ || (source_->Size() < kWholeText && !source_->Complete())) return;
  const std::size_t head = static_cast<std::size_t>(std::min<std::uint64_t>(source_->Size(), kWholeText));
  decided_ = true;
  const THeadForm judged = JudgeHead(head, false);
  if (form_.convertWri || judged.utf8 == form_.utf8) return;
  form_.utf8 = !form_.utf8;
  ForgetCounting();
  ReadHead(judged);
}

std::uint64_t TTextLines::Count() const {
  if (whole_) return list_.Count();
  const std::uint64_t counted = index_->Lines();
  return endStarts_.empty() ? counted : std::max(counted, endTotal_);
}

std::size_t TTextLines::Widest() { return whole_ ? widest_ : std::max(widest_, index_->Widest()); }

// What the opening judged and counted serves, unless the text has changed since: then it
// is opened again and read whole at once.
void TTextLines::ReadWholeLater() {
  source_->Refresh();
  const std::uint64_t size = source_->Size();
  const bool asCounted = index_->Ended() ? index_->Scanned() <= size : index_->Scanned() == size;
  if (!asCounted) return Load(true);
  ReadWholeAsCounted(static_cast<std::size_t>(size), TWholeKnown{form_.utf8, form_.linux, index_->Lines()});
}

bool TTextLines::CountSlice() {
  FinishOpening();
  if (wholeLater_) ReadWholeLater();
  DecideOnFirstMiB();
  if (Counted()) return false;
  StartReadingAhead();
  for (std::uint64_t done = 0; done < kSliceBytes;) {
    const std::uint64_t at = index_->Scanned();
    const std::uint64_t size = source_->Size();
    if (at >= size) {
      atEnd_ = source_->Complete();
      break;
    }
    std::string_view block = ahead_ ? ahead_->Take(at) : std::string_view();
    if (block.empty()) {
      const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(size - at, kCountBlock));
      block = {BlockBuffer, static_cast<std::size_t>(ReadBytes(at, wanted, BlockBuffer))};
    }
    const std::size_t got = block.size();
    const std::size_t taken = got > 0 ? index_->Feed(block) : 0;
    done += got;
    if (index_->Ended() || got == 0 || (taken == 0 && at + got >= size)) {
      atEnd_ = index_->Ended() || source_->Complete();
      break;
    }
  }
  CheckEndReached();
  DecideLinuxForm();
  if (Counted()) ahead_.reset();
  return !Counted();
}

// A stream may have no line end in its head yet: its form is taken from the first line
// end once the index has found it.
void TTextLines::DecideLinuxForm() {
  if (formDecided_ || !index_ || index_->Lines() < 2) return;
  const std::uint64_t second = StartOf(1);
  const std::uint64_t from = second >= 2 ? second - 2 : 0;
  char ends[2] = {};
  const auto got = static_cast<std::size_t>(ReadBytes(from, static_cast<std::size_t>(second - from), ends));
  if (got == 0 || got != second - from) return;
  form_.linux = ends[got - 1] == '\n' && (got < 2 || ends[0] != '\r');
  formDecided_ = true;
}

// A long way to count is read ahead on a thread while the blocks before are scanned,
// until the counting reaches the end.
void TTextLines::StartReadingAhead() {
  const int fd = source_->ReadAheadDescriptor();
  if (ahead_ || fd < 0 || source_->Size() - index_->Scanned() <= kReadAheadFrom ||
      tv::HeapRoom() <= 2 * TReadAhead::kBlocks * TReadAhead::kBlock)
    return;
  ahead_ = std::make_unique<TReadAhead>(fd, index_->Scanned(), source_->Size());
}

bool TTextLines::CountTo(std::uint64_t lines, const std::function<bool(std::uint64_t, std::uint64_t)>& progress) {
  while (!whole_ && index_->Lines() < lines && CountSlice()) {
    if (!progress(index_->Scanned(), source_->Size())) return false;
  }
  return true;
}

std::uint64_t TTextLines::ReadBytes(std::uint64_t offset, std::size_t count, char* into) {
  // The block is made at the first small read, where memory allows.
  if (!recentBlock_ && count <= TRecentBlock::kSmallRead && tv::HeapRoom() > 2 * sizeof(TRecentBlock))
    recentBlock_ = std::make_unique<TRecentBlock>();
  if (recentBlock_ && count <= TRecentBlock::kSmallRead) {
    return recentBlock_->Take(offset, count, into, [this](std::uint64_t at, std::size_t bytes, char* block) {
      return static_cast<std::size_t>(ReadSource(at, bytes, block));
    });
  }
  return ReadSource(offset, count, into);
}

std::uint64_t TTextLines::ReadSource(std::uint64_t offset, std::size_t count, char* into) {
  std::size_t done = 0;
  while (done < count) {
    const std::size_t got = source_->ReadAt(offset + done, std::span<char>(into + done, count - done));
    if (got == 0) break;
    done += got;
  }
  return done;
}

std::uint64_t TTextLines::StartOf(std::uint64_t n) {
  TLineStart from = index_->Before(n);
  if (recent_.line <= n && recent_.line > from.line) from = recent_;
  TLineScanner scanner;
  scanner.Restart(from.line, from.offset);
  // Lines near the start found are read with little: each read twice the one before.
  for (std::size_t step = kFirstStep; scanner.LineEnds() < n; step = std::min(2 * step, sizeof LineBuffer)) {
    const std::size_t got = ReadBytes(scanner.Offset(), step, LineBuffer);
    const std::size_t taken = scanner.Feed(
        {LineBuffer, got}, [n](std::uint64_t number, std::uint64_t, std::uint64_t, std::uint64_t) { return number + 1 < n; },
        [n] { return TQuietLimits{~std::uint64_t{0}, n, ~std::uint64_t{0}}; });
    if (taken == 0 || scanner.Ended()) break;
  }
  recent_ = {scanner.LineEnds(), scanner.LineStart()};
  return scanner.LineStart();
}

std::uint64_t TTextLines::LineOf(std::uint64_t offset) {
  const TLineStart from = index_->BeforeOffset(offset);
  TLineScanner scanner;
  scanner.Restart(from.line, from.offset);
  std::optional<std::uint64_t> found;
  for (std::size_t step = kFirstStep; !found; step = std::min(2 * step, sizeof LineBuffer)) {
    const std::size_t got = ReadBytes(scanner.Offset(), step, LineBuffer);
    const std::size_t taken = scanner.Feed(
        {LineBuffer, got},
        [&](std::uint64_t number, std::uint64_t, std::uint64_t, std::uint64_t next) {
          if (next > offset) found = number;
          return !found;
        },
        [offset] { return TQuietLimits{~std::uint64_t{0}, ~std::uint64_t{0}, offset + 1}; });
    if (taken == 0 || scanner.Ended()) break;
  }
  return found.value_or(scanner.LineEnds());
}

const std::string& TTextLines::LineFrom(std::uint64_t start) {
  if (const auto found = cache_.find(start); found != cache_.end()) return found->second;
  if (cachedBytes_ > kCacheBytes) {
    cache_.clear();
    cachedBytes_ = 0;
  }
  const std::size_t want = form_.cut ? kMaxLineBytes + 1 : kLongLine;
  const std::size_t got = ReadBytes(start, want, LineBuffer);
  std::string_view line(LineBuffer, got);
  line = line.substr(0, FirstLineEnd(line));
  if (start == 0 && form_.utf8 && line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
  std::string kept = form_.Kept(line);
  cachedBytes_ += kept.size() + 32;
  return cache_.emplace(start, std::move(kept)).first->second;
}

std::size_t TTextLines::WidthAt(std::uint64_t start, std::uint64_t bytes) {
  if (!form_.utf8 && !form_.linux) return static_cast<std::size_t>(std::min<std::uint64_t>(bytes, form_.MaxCells()));
  if (bytes < kLongLine) return form_.Width(LineFrom(start));
  // A long line: its characters counted block by block, or its bytes if it is no UTF-8.
  utf8::TextCheck check;
  std::uint64_t characters = 0;
  for (std::uint64_t at = start; at < start + bytes;) {
    const std::size_t got = ReadBytes(at, static_cast<std::size_t>(std::min<std::uint64_t>(start + bytes - at, sizeof LineBuffer)), LineBuffer);
    if (got == 0) break;
    const std::string_view block(LineBuffer, got);
    check.Feed(block);
    characters += utf8::CountValidCharacters(block);
    at += got;
  }
  const std::uint64_t width = check.MayBeUtf8Text() ? characters : bytes;
  return static_cast<std::size_t>(std::min<std::uint64_t>(width, form_.MaxCells()));
}

std::optional<std::uint64_t> TTextLines::StartFor(std::uint64_t n) {
  if (endStarts_.empty() || n < index_->Lines()) return StartOf(n);
  const std::uint64_t fromEnd = endTotal_ - 1 - n;
  if (fromEnd >= endStarts_.size()) ExtendEnd(static_cast<std::size_t>(std::min<std::uint64_t>(fromEnd + 1, kEndLinesMax)));
  if (fromEnd >= endStarts_.size()) return std::nullopt;
  return endStarts_[static_cast<std::size_t>(fromEnd)];
}

std::string_view TTextLines::Line(std::uint64_t n) {
  if (whole_) return list_.At(static_cast<std::size_t>(n));
  const std::optional<std::uint64_t> start = StartFor(n);
  return start ? std::string_view(LineFrom(*start)) : std::string_view();
}

bool TTextLines::ShowsUtf8(std::uint64_t n) { return form_.ShowsUtf8(Line(n)); }

std::u32string TTextLines::Cells(std::uint64_t n, std::size_t column, std::size_t count) {
  const std::string_view line = Line(n);
  const bool utf8 = form_.ShowsUtf8(line);
  if (!whole_ && !form_.cut && line.size() >= kLongLine) return LongLineCells(n, utf8, column, count);
  if (!utf8) {
    if (column >= line.size()) return {};
    return TextCells(line.substr(column, count), false, std::min(count, form_.MaxCells() - std::min(column, form_.MaxCells())));
  }
  if (utf8::IsAscii(line)) return column >= line.size() ? std::u32string() : TextCells(line.substr(column, count), true, count);
  std::u32string cells = TextCells(line, true, form_.MaxCells());
  return column >= cells.size() ? std::u32string() : cells.substr(column, count);
}

std::optional<TShapedLine> TTextLines::Shaped(std::uint64_t n, TLineColors colors) {
  const std::string_view line = Line(n);
  if (!whole_ && !form_.cut && line.size() >= kLongLine) return std::nullopt;
  return ShapeLine(line, form_.ShowsUtf8(line), form_.linux, colors, form_.MaxCells());
}

// A line longer than what is kept of it: only the part shown is read, from the byte at
// which its column starts (for UTF-8 found by counting characters, from the last such
// place found when it lies before).
std::u32string TTextLines::LongLineCells(std::uint64_t n, bool utf8, std::size_t column, std::size_t count) {
  const std::uint64_t start = *StartFor(n);
  std::uint64_t at = start + column;
  if (utf8) {
    if (column_.start != start || column_.column > column) column_ = {start, 0, start};
    at = column_.offset;
    std::size_t reached = column_.column;
    for (bool found = false; !found;) {
      const std::size_t got = ReadBytes(at, sizeof LineBuffer, LineBuffer);
      const std::string_view block(LineBuffer, FirstLineEnd({LineBuffer, got}));
      std::size_t pos = 0;
      for (; pos < block.size(); ++pos) {
        if (utf8::IsContinuationByte(static_cast<unsigned char>(block[pos]))) continue;
        if (reached == column) break;
        ++reached;
      }
      at += pos;
      found = pos < block.size();
      if (!found && block.size() < sizeof LineBuffer) return {};  // the line ends before the column
    }
    column_ = {start, column, at};
  }
  const std::size_t got = ReadBytes(at, std::min(sizeof LineBuffer, 4 * count + 4), LineBuffer);
  std::string_view part(LineBuffer, got);
  part = part.substr(0, FirstLineEnd(part));
  if (!utf8) return TextCells(part.substr(0, count), false, count);
  std::u32string cells = TextCells(part, true, count + 1);
  return cells.substr(0, count);
}

void TTextLines::ReadEnd(std::size_t lines) {
  if (Counted()) return;
  endStarts_.clear();
  endAtTop_ = false;
  endFloor_ = source_->Size();
  ExtendEnd(lines);
  if (endStarts_.empty()) return;
  const std::uint64_t counted = index_->Lines(), scanned = std::max<std::uint64_t>(index_->Scanned(), 1);
  const auto estimate = static_cast<std::uint64_t>(static_cast<double>(source_->Size()) * static_cast<double>(counted) /
                                                   static_cast<double>(scanned));
  endTotal_ = std::max(estimate, counted + endStarts_.size());
  for (std::size_t k = 0; k < endStarts_.size(); ++k) widest_ = std::max(widest_, form_.Width(LineFrom(endStarts_[k])));
}

// Line starts found going back from endFloor_: the last line end before a line's end
// starts it (a CR LF counts as one), a line end at the very end makes no empty line.
void TTextLines::ExtendEnd(std::size_t lines) {
  const bool first = endStarts_.empty();
  std::uint64_t end = endFloor_;
  const auto byteAt = [this](std::uint64_t at) {
    char c = 0;
    ReadBytes(at, 1, &c);
    return c;
  };
  const auto skipLineEnd = [&](std::uint64_t at) {
    // `at` is just past a line end: back before it.
    if (at >= 2 && byteAt(at - 1) == kLineFeed && byteAt(at - 2) == kCarriageReturn) return at - 2;
    return at - 1;
  };
  if (first && end > 0 && (byteAt(end - 1) == kLineFeed || byteAt(end - 1) == kCarriageReturn)) end = skipLineEnd(end);
  if (first && source_->Size() == 0) endAtTop_ = true;
  while (!endAtTop_ && endStarts_.size() < lines) {
    std::uint64_t start = 0;
    for (std::uint64_t top = end; top > 0;) {
      const std::uint64_t from = top > sizeof LineBuffer ? top - sizeof LineBuffer : 0;
      const std::size_t got = ReadBytes(from, static_cast<std::size_t>(top - from), LineBuffer);
      const std::string_view block(LineBuffer, got);
      const std::size_t at = block.find_last_of(std::string_view("\r\n", 2));
      if (at != std::string_view::npos) {
        start = from + at + 1;
        break;
      }
      if (got == 0) break;
      top = from;
    }
    endStarts_.push_back(start);
    if (start == 0) {
      endAtTop_ = true;
      break;
    }
    end = skipLineEnd(start);
  }
  endFloor_ = end;
}

void TTextLines::CheckEndReached() {
  if (endStarts_.empty()) return;
  const std::uint64_t top = endStarts_.back();
  if (!Counted() && index_->Scanned() <= top) return;
  const std::uint64_t total = index_->Scanned() > top ? LineOf(top) + endStarts_.size() : index_->Lines();
  renumbering_ += static_cast<std::int64_t>(total) - static_cast<std::int64_t>(endTotal_);
  endStarts_.clear();
}

std::int64_t TTextLines::TakeRenumbering() { return std::exchange(renumbering_, 0); }

bool TTextLines::Reread() {
  const bool changed = source_->Refresh();
  const std::uint64_t size = source_->Size();
  if (whole_ ? changed : size < index_->Scanned()) {
    Open();
    return true;
  }
  if (whole_ || index_->Ended() || size == index_->Scanned()) return false;
  atEnd_ = false;
  if (recentBlock_) recentBlock_->Forget();
  cache_.clear();
  cachedBytes_ = 0;
  return true;
}

}  // namespace textview
