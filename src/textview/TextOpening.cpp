#include "textview/TextOpening.h"

#include <algorithm>
#include <memory>
#include <string>

#include "textview/LineScanner.h"
#include "textview/LineShaping.h"
#include "textview/TextCells.h"
#include "tv/HeapBudget.h"

namespace textview {

namespace {

// Left free besides a text read whole in place.
constexpr std::size_t kInPlaceMargin = 64 * 1024;

// The lines of a text, counted without a call per line.
std::uint64_t CountLines(std::string_view text) {
  TLineScanner scanner;
  const TQuietLimits anyRun{~std::uint64_t{0}, ~std::uint64_t{0}, ~std::uint64_t{0}};
  scanner.Feed(text, [](std::uint64_t, std::uint64_t, std::uint64_t, std::uint64_t) { return true; }, [&] { return anyRun; });
  return scanner.Lines();
}

}  // namespace

void JudgeOn(TTextReads& reads, THeadJudgement& judgement, std::size_t upTo, bool wholeText, TLineIndex* countAlong) {
  THeadForm& judged = judgement.form;
  const std::span<char> block = reads.Block();
  while (!judgement.ended && judged.bytes < upTo) {
    // The index may have left a CR to be fed again with what follows it.
    const std::size_t from = countAlong ? std::min<std::size_t>(countAlong->Scanned(), judged.bytes) : judged.bytes;
    const std::size_t got = reads.Read(from, block.first(std::min(upTo - from, kHeadBlock)));
    if (got <= judged.bytes - from) {
      judgement.ended = true;
      break;
    }
    const std::string_view read(block.data(), got);
    const std::string_view fresh = read.substr(judged.bytes - from);
    judged.bytes += fresh.size();
    if (countAlong) countAlong->Feed(read);
    if (!judged.lineEnd) {
      const std::size_t end = FirstLineEnd(fresh);
      judged.lineEnd = end < fresh.size();
      judged.linuxForm = judged.lineEnd && fresh[end] == kLineFeed;
    }
    const std::size_t textEnd = fresh.find(kEndOfText);
    const std::string_view text = fresh.substr(0, textEnd);
    judgement.check.Feed(text);
    if (wholeText && !judged.tabOrBackspace) judged.tabOrBackspace = HasTabOrBackspace(text);
    judgement.ended = textEnd != std::string_view::npos;
  }
}

THeadForm Judged(const THeadJudgement& judgement, bool wholeText) {
  THeadForm judged = judgement.form;
  judged.utf8 = wholeText ? judgement.check.IsUtf8Text() : judgement.check.StartsUtf8Text();
  return judged;
}

THeadForm JudgeHead(TTextReads& reads, std::size_t head, bool wholeText) {
  THeadJudgement judgement;
  JudgeOn(reads, judgement, head, wholeText, nullptr);
  return Judged(judgement, wholeText);
}

bool RoomToReadWhole(std::uint64_t size) { return tv::HeapAvailable() / 16 > size + kInPlaceMargin; }

TWholeText ReadWholeText(TTextReads& reads, std::size_t size, TLineForm& form, std::optional<TWholeKnown> known) {
  TWholeText whole;
  // Kept where it was read when memory allows (room for a line per byte), so that the
  // lines need no copy; otherwise copied line by line until memory runs low.
  std::unique_ptr<char[]> read;
  if (RoomToReadWhole(size)) read = std::make_unique_for_overwrite<char[]>(size);
  const bool inPlace = read != nullptr;
  char* const into = inPlace ? read.get() : reads.Block().data();
  std::string_view text(into, reads.Read(0, {into, size}));
  text = text.substr(0, text.find(kEndOfText));
  if (!known) {
    utf8::TextCheck check;
    check.Feed(text);
    known = TWholeKnown{check.IsUtf8Text(), StartsLinuxForm(text), inPlace ? CountLines(text) : 0};
  }
  form.utf8 = !form.convertWri && known->utf8;
  form.linuxForm = known->linuxForm;
  if (inPlace) {
    whole.lines.Adopt(std::move(read));
    whole.lines.Reserve(static_cast<std::size_t>(known->lines));
  }
  bool memoryRanOut = false;
  const auto append = [&](std::uint64_t start, std::uint64_t end) {
    if (tv::LowMemory()) return memoryRanOut = true, false;
    std::string_view line = text.substr(start, end - start);
    if (start == 0 && form.utf8 && line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
    // Most lines are kept as they are: no copy, and measured only when they may be wider.
    std::string kept;
    const bool copied = form.convertWri || (form.Cuts() && line.size() > kMaxLineLength);
    if (copied) line = kept = form.Kept(line);
    if (form.MostCells(line.size()) > whole.widest) whole.widest = std::max(whole.widest, form.Width(line));
    if (inPlace && !copied)
      whole.lines.AppendAdopted(line);
    else
      whole.lines.Append(line);
    return true;
  };
  TLineScanner scanner;
  scanner.Feed(text, [&](std::uint64_t, std::uint64_t start, std::uint64_t end, std::uint64_t) { return append(start, end); });
  if (!memoryRanOut && scanner.Lines() > scanner.LineEnds()) append(scanner.LineStart(), scanner.Offset());
  return whole;
}

}  // namespace textview
