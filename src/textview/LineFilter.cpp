#include "textview/LineFilter.h"

#include <algorithm>
#include <string>

#include "search/BlockSearch.h"
#include "textview/ShownLineMatch.h"

namespace textview {

namespace {

// The most bytes searched between two looks at the clock.
constexpr std::uint64_t kChunkBytes = std::uint64_t{8} << 20;
// The most lines matched one by one between two looks at the clock.
constexpr std::uint64_t kChunkLines = 4096;
constexpr std::size_t kCopyBytes = 64 * 1024;

}  // namespace

TLineFilter::TLineFilter(std::unique_ptr<TTextSource> text, TLineForm form, TTextQuery query,
                         std::shared_ptr<TFilterSpool> spool)
    : lines_(std::move(text), form), query_(std::move(query)), spool_(std::move(spool)) {
  lines_.Open();
  lines_.FinishOpening();
}

std::uint64_t TLineFilter::Looked() {
  if (done_) return Total();
  if (lines_.Whole()) return lines_.Count() == 0 ? 0 : Total() * next_ / lines_.Count();
  return std::min(lines_.CountedBytes(), Total());
}

std::uint64_t TLineFilter::CompleteLines() {
  TakeGrowth();
  if (!lines_.Counted()) lines_.CountSlice();
  const std::uint64_t count = lines_.Count();
  return lines_.Counted() ? count : std::max<std::uint64_t>(count, 1) - 1;
}

// A text still coming is read on, and looked at again, once counting reached its end.
void TLineFilter::TakeGrowth() {
  TTextSource& source = lines_.Source();
  if (lines_.Counted() || source.Complete() || lines_.CountedBytes() < source.Size()) return;
  source.Want(source.Size() + kChunkBytes);
  lines_.Reread();
}

bool TLineFilter::Slice(std::chrono::steady_clock::time_point deadline) {
  while (!done_ && !failed_ && !Capped()) {
    const std::uint64_t end = CompleteLines();
    if (lines_.Whole() || !query_.bytes) FilterEachLine(end, deadline);
    else FilterBytes(end);
    failed_ = !spool_->Flush();
    done_ = lines_.Counted() && next_ >= lines_.Count();
    if (std::chrono::steady_clock::now() >= deadline) break;
  }
  return !done_ && !failed_ && !Capped();
}

void TLineFilter::FilterEachLine(std::uint64_t end, std::chrono::steady_clock::time_point deadline) {
  for (std::uint64_t lines = 0; next_ < end; ++next_, ++lines) {
    if (lines == kChunkLines) {
      if (std::chrono::steady_clock::now() >= deadline) return;
      lines = 0;
    }
    CheckLine(next_);
  }
}

// In the complete lines from next_ on, as far as a chunk's bytes reach, each line where
// the query's bytes stand is matched.
void TLineFilter::FilterBytes(std::uint64_t end) {
  if (next_ >= end) return;
  TTextSource& source = lines_.Source();
  const std::uint64_t begin = lines_.StartOf(next_);
  const std::uint64_t last = std::min(end, std::max(next_ + 1, lines_.LineOf(std::min(begin + kChunkBytes, lines_.CountedBytes()))));
  const std::uint64_t stop = last < lines_.Count() ? lines_.StartOf(last) : lines_.CountedBytes();
  if (!query_.bytes->bytes.forms.empty()) {
    std::uint64_t checked = next_;  // lines below it need no further look
    const auto check = [&](std::uint64_t offset) {
      const std::uint64_t n = lines_.LineOf(offset);
      if (n < checked) return false;
      CheckLine(n);
      checked = n + 1;
      return false;
    };
    (void)search::FindInBlocks([&source](std::uint64_t offset, std::span<char> into) { return source.ReadAt(offset, into); },
                               begin, stop, query_.bytes->bytes, false, check, {});
  }
  next_ = last;
}

void TLineFilter::CheckLine(std::uint64_t n) {
  if (!Capped() && FindInShownLine(*query_.matcher, lines_, n, 0, false)) AddLine(n);
}

// A short text's line as kept; a long one's bytes as they stand, without the line end.
void TLineFilter::AddLine(std::uint64_t n) {
  if (lines_.Whole()) {
    spool_->AddBytes(lines_.Line(n));
  } else {
    const std::uint64_t begin = lines_.StartOf(n);
    std::uint64_t end = n + 1 < lines_.Count() ? lines_.StartOf(n + 1) : lines_.CountedBytes();
    char tail[2] = {};
    const std::uint64_t back = std::min<std::uint64_t>(end - begin, 2);
    const std::size_t got = lines_.Source().ReadAt(end - back, std::span(tail, back));
    std::string_view ending(tail, got);
    if (ending.ends_with('\n')) ending.remove_suffix(1), --end;
    if (ending.ends_with('\r')) --end;
    CopyBytes(begin, end);
  }
  spool_->EndLine(lines_.Source().NumberOf(n));
}

void TLineFilter::CopyBytes(std::uint64_t begin, std::uint64_t end) {
  std::string piece(kCopyBytes, '\0');
  while (begin < end) {
    const std::size_t got = lines_.Source().ReadAt(begin, std::span(piece.data(), std::min<std::uint64_t>(end - begin, kCopyBytes)));
    if (got == 0) return;
    spool_->AddBytes(std::string_view(piece.data(), got));
    begin += got;
  }
}

}  // namespace textview
