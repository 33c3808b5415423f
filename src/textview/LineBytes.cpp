/*
 * Serves lines out of one large block, refilled from a line's start whenever that line is not
 * wholly inside, so a forward pass seldom reads. A line that may not show as its bytes yields
 * nullopt, and the caller has to get it another way.
 */
#include "textview/LineBytes.h"

#include <algorithm>

#include "search/BlockSearch.h"
#include "textview/IndexedText.h"
#include "textview/LineScanner.h"
#include "textview/LineShaping.h"

namespace textview {

namespace {

constexpr std::size_t kBlockBytes = search::kSearchBlockBytes;

}  // namespace

TLineBytes::TLineBytes(TTextLines& lines) : lines_(lines) {}

std::string_view TLineBytes::Bytes(std::uint64_t start, std::uint64_t end) {
  if (end - start > kBlockBytes) return {};
  if (!block_) block_ = std::make_unique_for_overwrite<char[]>(kBlockBytes);
  if (start < offset_ || end > offset_ + size_) {
    offset_ = start;
    size_ = lines_.Source().ReadAt(start, {block_.get(), kBlockBytes});
    if (end > offset_ + size_) return {};
  }
  return {block_.get() + (start - offset_), static_cast<std::size_t>(end - start)};
}

std::optional<std::string_view> TLineBytes::PlainLine(std::uint64_t n) {
  const TLineForm& form = lines_.Form();
  // The next line's start bounds this one, so the last counted line is refused.
  if (lines_.Whole() || form.convertWri || n + 1 >= lines_.CountedLines()) return std::nullopt;
  const std::uint64_t start = lines_.StartOf(n), next = lines_.StartOf(n + 1);
  // At most a line end's CR LF more than is kept of a line, and a BOM never.
  const std::uint64_t most = std::min<std::uint64_t>(form.Cuts() ? kMaxLineLength : TIndexedText::kLongLine - 1, kBlockBytes);
  if (start == 0 || next <= start || next - start > most + 2) return std::nullopt;
  std::string_view line = Bytes(start, next);
  line = line.substr(0, FirstLineEnd(line));
  // Checked again without the line end: under the cut, 257 bytes pass above, but with a lone LF
  // they hold 256 characters, one too many.
  if (line.size() > most || !IsPrintableAscii(line)) return std::nullopt;
  return line;
}

}  // namespace textview
