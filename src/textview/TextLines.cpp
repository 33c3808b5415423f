#include "textview/TextLines.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "textview/LineScanner.h"
#include "textview/TextCells.h"
#include "utf8/Sequence.h"

namespace textview {

namespace {

constexpr std::uint64_t kSliceBytes = 8 << 20;
// A long text's first block, judged before its first screen.
constexpr std::size_t kFirstBlock = 128 * 1024;
// Lines of a long text counted before its first screen (more than a screen has).
constexpr std::uint64_t kFirstLines = 1000;
// How far a text still coming is read on at a time when going to a line past its end.
constexpr std::uint64_t kReadOnBytes = 128 * 1024;

}  // namespace

TTextLines::TTextLines(std::unique_ptr<TTextSource> source, TLineForm form, std::uint64_t wholeText)
    : source_(std::move(source)),
      reads_(*source_),
      form_(form),
      wholeText_(std::min(wholeText, kWholeText)),
      indexed_(reads_, form_, longLines_),
      end_(reads_) {}

void TTextLines::Go(TTextStep step) {
  const std::optional<TTextPhase> next = NextPhase(phase_, step);
  assert(next);
  if (next) phase_ = *next;
}

void TTextLines::Open() { Load(false); }

void TTextLines::ForgetCounting() {
  indexed_.ForgetCounting();
  longLines_.Forget();
  reads_.ForgetKeptLines();
  end_.Forget();
  widest_ = 0;
}

void TTextLines::Load(bool wholeNow) {
  Go(TTextStep::Reopened);
  opening_.reset();
  ForgetCounting();
  reads_.Forget();
  list_ = TLineList();
  indexed_.Drop();
  source_->Refresh();
  const std::uint64_t size = source_->Size();
  const bool fits = source_->Complete() && size <= wholeText_;
  const auto head = static_cast<std::size_t>(std::min<std::uint64_t>(size, kWholeText));
  // A long text is shown as its first block judges it, and judged on its first MiB with
  // the first slice.
  if (!fits) return ReadHead(JudgeHead(reads_, std::min(head, kFirstBlock), false));
  // A short text is counted first, like a long one, so that the first screen needs no
  // more, and read whole with the next slice: when memory suffices, and when each byte
  // is one cell, so that the counting finds the widest line from the bytes alone.
  // Otherwise it is read whole at once, and stops where memory runs low, as the DOS
  // program did.
  if (wholeNow || !RoomToReadWhole(size)) return ReadWhole(static_cast<std::size_t>(size));
  // Counted while it is judged, as one-cell bytes: kept only when it is so.
  form_.utf8 = form_.linuxForm = false;
  indexed_.Start();
  opening_ = std::make_unique<TOpening>(TOpening{{}, static_cast<std::size_t>(size)});
  Go(TTextStep::ShownEarly);
  // A first block that shows alike however the whole is judged is shown before it (read
  // in one piece: a shorter read ends the text).
  const THeadJudgement& judgement = opening_->judgement;
  JudgeOn(reads_, opening_->judgement, std::min(opening_->size, kHeadBlock), true, &indexed_.Index());
  if (opening_->size > kHeadBlock && !judgement.ended && !form_.convertWri &&
      IsPlainText({reads_.Block().data(), judgement.form.bytes})) {
    form_.linuxForm = judgement.form.linuxForm;
    lineEndSeen_ = judgement.form.lineEnd;
    return;
  }
  FinishOpening();
}

void TTextLines::FinishOpening() {
  if (phase_ != TTextPhase::Opening) return;
  const std::unique_ptr<TOpening> opening = std::move(opening_);
  JudgeOn(reads_, opening->judgement, opening->size, true, &indexed_.Index());
  const THeadForm judged = Judged(opening->judgement, true);
  const bool utf8 = !form_.convertWri && judged.utf8;
  if (!utf8 && !(judged.linuxForm && judged.tabOrBackspace)) {
    TakeJudgement(judged);
    return Go(TTextStep::CountedWhole);
  }
  // Read whole now: judged and counted already.
  ReadWholeAsCounted(opening->size, TWholeKnown{judged.utf8, judged.linuxForm, indexed_.Index().Lines()});
}

// What counting kept for the lines shown so far goes with the index.
void TTextLines::ReadWholeAsCounted(std::size_t size, const TWholeKnown& known) {
  ForgetCounting();
  indexed_.Drop();
  ReadWhole(size, known);
}

void TTextLines::ReadWhole(std::size_t size, std::optional<TWholeKnown> known) {
  TWholeText whole = ReadWholeText(reads_, size, form_, known);
  list_ = std::move(whole.lines);
  widest_ = whole.widest;
  lineEndSeen_ = true;
  Go(TTextStep::ReadWhole);
}

// What the opening judged and counted serves, unless the text has changed since: then it
// is opened again and read whole at once.
void TTextLines::ReadWholeLater() {
  source_->Refresh();
  const std::uint64_t size = source_->Size();
  const TLineIndex& index = indexed_.Index();
  const bool asCounted = index.Ended() ? index.Scanned() <= size : index.Scanned() == size;
  if (!asCounted) return Load(true);
  ReadWholeAsCounted(static_cast<std::size_t>(size), TWholeKnown{form_.utf8, form_.linuxForm, index.Lines()});
}

void TTextLines::TakeJudgement(const THeadForm& judged) {
  form_.utf8 = !form_.convertWri && judged.utf8;
  form_.linuxForm = judged.linuxForm;
  lineEndSeen_ = judged.lineEnd;
}

void TTextLines::ReadHead(const THeadForm& judged) {
  TakeJudgement(judged);
  const bool final = judged.bytes >= kWholeText || (source_->Complete() && judged.bytes >= source_->Size());
  Go(final ? TTextStep::JudgedFinal : TTextStep::ShownFromHead);
  // Counted at once: what the first screen needs; the slices count on from there.
  indexed_.Start();
  indexed_.CountHead(judged.bytes, kFirstLines);
}

// Counted again from its start when the judgement changes; true then.
bool TTextLines::JudgeOnFirstMiB(bool ended) {
  if (phase_ != TTextPhase::Judging || (!ended && source_->Size() < kWholeText && !source_->Complete())) return false;
  Go(TTextStep::JudgedFinal);
  const THeadForm judged = JudgeHead(reads_, static_cast<std::size_t>(std::min<std::uint64_t>(source_->Size(), kWholeText)), false);
  if (form_.convertWri || judged.utf8 == form_.utf8) return false;
  ForgetCounting();
  TakeJudgement(judged);
  indexed_.Start();
  indexed_.CountHead(judged.bytes, kFirstLines);
  return true;
}

std::uint64_t TTextLines::Count() const {
  if (Whole()) return list_.Count();
  const std::uint64_t counted = indexed_.Index().Lines();
  return end_.Empty() ? counted : std::max(counted, end_.Total());
}

std::size_t TTextLines::Widest() { return Whole() ? widest_ : std::max(widest_, indexed_.Index().Widest()); }

bool TTextLines::CountSlice() {
  FinishOpening();
  if (phase_ == TTextPhase::Judged) ReadWholeLater();
  JudgeOnFirstMiB(false);
  if (Counted()) return false;
  // A stream's end found before its first MiB came: judged on what there is.
  if (indexed_.CountOn(kSliceBytes) && !JudgeOnFirstMiB(true)) Go(TTextStep::EndFound);
  CheckEndReached();
  DecideLinuxForm();
  if (Counted()) indexed_.StopReadingAhead();
  return !Counted();
}

// A stream may have no line end in its head yet, nor a text whose first line is longer
// than its first block: its form is taken from the first line end once the index has
// found it. A form that changes the lines (their cut, their shaping) counts them again.
void TTextLines::DecideLinuxForm() {
  if (lineEndSeen_ || indexed_.Index().LineEnds() < 1) return;
  const std::uint64_t second = StartOf(1);
  const std::uint64_t from = second >= 2 ? second - 2 : 0;
  const std::string_view ends = reads_.Near(from, static_cast<std::size_t>(second - from));
  if (ends.empty() || ends.size() != second - from) return;
  const bool linuxForm = ends.back() == kLineFeed && (ends.size() < 2 || ends[0] != kCarriageReturn);
  lineEndSeen_ = true;
  if (linuxForm == form_.linuxForm) return;
  form_.linuxForm = linuxForm;
  ForgetCounting();
  indexed_.Start();
  Go(TTextStep::FormChanged);
}

bool TTextLines::CountTo(std::uint64_t lines, const std::function<bool(std::uint64_t, std::uint64_t)>& progress,
                         const std::function<void(int)>& waitForData) {
  while (!Whole() && indexed_.Index().Lines() < lines && CountSlice()) {
    // Of a text whose end is not known yet no share is claimed.
    if (!progress(indexed_.Index().Scanned(), source_->Complete() ? source_->Size() : 0)) return false;
    if (source_->Complete() || indexed_.Index().Scanned() < source_->Size()) continue;
    const std::uint64_t had = source_->Size();
    ReadOn();
    const int arrival = source_->ArrivalDescriptor();
    if (source_->Size() == had && !source_->Complete() && arrival >= 0 && waitForData) waitForData(arrival);
  }
  return true;
}

// A text still coming (a stream, a decompressed text) is read on past where the view
// wanted it.
void TTextLines::ReadOn() {
  source_->Want(source_->Size() + kReadOnBytes);
  Reread();
}

std::optional<std::uint64_t> TTextLines::StartFor(std::uint64_t n) {
  if (end_.Empty() || n < indexed_.Index().Lines()) return StartOf(n);
  return end_.StartOf(n);
}

std::string_view TTextLines::Line(std::uint64_t n) {
  if (Whole()) return list_.At(static_cast<std::size_t>(n));
  const std::optional<std::uint64_t> start = StartFor(n);
  return start ? std::string_view(indexed_.LineAt(*start)) : std::string_view();
}

bool TTextLines::ShowsUtf8(std::uint64_t n) { return form_.ShowsUtf8(Line(n)); }

// A line longer than what a long text keeps of it, not shaped whole.
bool TTextLines::LongLine(std::string_view line) const {
  return !form_.Cuts() && line.size() >= TIndexedText::kLongLine;
}

std::optional<TLongLineShapes::TLine> TTextLines::LongLineOf(std::uint64_t n) {
  if (Whole()) {
    const std::string_view line = list_.At(static_cast<std::size_t>(n));
    const auto read = [line](std::uint64_t offset, std::size_t count) {
      return line.substr(static_cast<std::size_t>(std::min<std::uint64_t>(offset, line.size())), count);
    };
    return TLongLineShapes::TLine{n, read, form_.ShowsUtf8(line), form_.linuxForm};
  }
  const std::optional<std::uint64_t> start = StartFor(n);
  if (!start) return std::nullopt;
  return indexed_.LongLine(*start);
}

std::u32string TTextLines::Cells(std::uint64_t n, std::size_t column, std::size_t count) {
  const std::string_view line = Line(n);
  const bool utf8 = form_.ShowsUtf8(line);
  if (LongLine(line)) {
    std::u32string cells;
    for (const host::Cell& cell : ShapedPart(n, column, count, {0x07, 0x0F})) cells += cell.ch;
    return cells;
  }
  if (!utf8) {
    if (column >= line.size()) return {};
    return TextCells(line.substr(column, count), false, std::min(count, form_.MaxCells() - std::min(column, form_.MaxCells())));
  }
  if (utf8::IsAscii(line)) return column >= line.size() ? std::u32string() : TextCells(line.substr(column, count), true, count);
  std::u32string cells = TextCells(line, true, form_.MaxCells());
  return column >= cells.size() ? std::u32string() : cells.substr(column, count);
}

std::vector<host::Cell> TTextLines::ShapedPart(std::uint64_t n, std::uint64_t column, std::size_t count, TLineColors colors) {
  const std::optional<TLongLineShapes::TLine> line = LongLineOf(n);
  return line ? longLines_.Part(*line, column, count, colors) : std::vector<host::Cell>();
}

std::uint64_t TTextLines::ShapedWidth(std::uint64_t n) {
  const std::optional<TLongLineShapes::TLine> line = LongLineOf(n);
  return line ? longLines_.Width(*line) : 0;
}

TLongLineShapes::TRows TTextLines::ShapedRows(std::uint64_t n, std::size_t width) {
  const std::optional<TLongLineShapes::TLine> line = LongLineOf(n);
  return line ? longLines_.Rows(*line, width) : TLongLineShapes::TRows{};
}

std::vector<std::uint64_t> TTextLines::ShapedRowStarts(std::uint64_t n, std::size_t width, std::uint64_t row,
                                                       std::size_t count) {
  const std::optional<TLongLineShapes::TLine> line = LongLineOf(n);
  return line ? longLines_.RowStarts(*line, width, row, count) : std::vector<std::uint64_t>();
}

std::uint64_t TTextLines::ShapedRowOf(std::uint64_t n, std::size_t width, std::uint64_t column) {
  const std::optional<TLongLineShapes::TLine> line = LongLineOf(n);
  return line ? longLines_.RowOf(*line, width, column) : 0;
}

std::uint64_t TTextLines::LongColumnAt(std::uint64_t n, std::uint64_t offset) {
  const std::optional<std::uint64_t> start = StartFor(n);
  return start ? indexed_.LongColumnAt(*start, offset) : 0;
}

std::optional<TShapedLine> TTextLines::Shaped(std::uint64_t n, TLineColors colors) {
  const std::string_view line = Line(n);
  if (LongLine(line)) return std::nullopt;
  return ShapeLine(line, form_.ShowsUtf8(line), form_.linuxForm, colors, form_.MaxCells());
}

void TTextLines::ReadEnd(std::size_t lines) {
  if (Counted()) return;
  end_.Read(lines, indexed_.Index().Lines(), indexed_.Index().Scanned());
  for (const std::uint64_t start : end_.Starts()) widest_ = std::max(widest_, form_.Width(indexed_.LineAt(start)));
}

void TTextLines::CheckEndReached() {
  if (end_.Empty()) return;
  const std::uint64_t top = end_.Starts().back();
  const TLineIndex& index = indexed_.Index();
  if (!Counted() && index.Scanned() <= top) return;
  end_.Reached(index.Scanned() > top ? LineOf(top) + end_.Starts().size() : index.Lines());
}

bool TTextLines::Reread() {
  const bool changed = source_->Refresh();
  const std::uint64_t size = source_->Size();
  if (Whole() ? changed : size < indexed_.Index().Scanned()) {
    Open();
    return true;
  }
  if (Whole() || indexed_.Index().Ended() || size == indexed_.Index().Scanned()) return false;
  Go(TTextStep::Grown);
  reads_.Forget();
  longLines_.Forget();
  return true;
}

}  // namespace textview
