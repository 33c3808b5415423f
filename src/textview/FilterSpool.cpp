/*
 * Keeps found lines in two files, one for the text and one for fixed-size numbers, so that a
 * line's number is found by its position alone. Pieces gather in two buffers; Flush writes both at
 * the offsets the counters give and only then moves the counters, so readers see nothing that is
 * not yet written.
 */
#include "textview/FilterSpool.h"

#include <algorithm>
#include <cstring>

#include "host/dos/PositionedIo.h"
#include "host/dos/UnlinkedTempFile.h"

namespace textview {

std::shared_ptr<TFilterSpool> TFilterSpool::Open(std::uint64_t cap) {
  const std::string directory = host::dos::TemporaryDirectory();
  host::dos::UniqueFd text = host::dos::OpenUnlinkedTempFile(directory);
  if (!text.Valid()) return nullptr;
  host::dos::UniqueFd numbers = host::dos::OpenUnlinkedTempFile(directory);
  if (!numbers.Valid()) return nullptr;
  return std::shared_ptr<TFilterSpool>(new TFilterSpool(std::move(text), std::move(numbers), cap));
}

TFilterSpool::TFilterSpool(host::dos::UniqueFd text, host::dos::UniqueFd numbers, std::uint64_t cap)
    : text_(std::move(text)), numbers_(std::move(numbers)), cap_(cap) {}

void TFilterSpool::AddBytes(std::string_view bytes) { textBuffer_.append(bytes); }

void TFilterSpool::EndLine(std::uint64_t number) {
  textBuffer_.push_back('\n');
  char raw[sizeof number];
  // Stored in the machine's own byte order, which is enough as only NumberOf reads it back, by the
  // same copy.
  std::memcpy(raw, &number, sizeof number);
  numberBuffer_.append(raw, sizeof raw);
}

bool TFilterSpool::Flush() {
  const bool written = host::dos::WriteFullyAt(text_.Get(), size_, textBuffer_) &&
                       host::dos::WriteFullyAt(numbers_.Get(), lines_ * sizeof(std::uint64_t), numberBuffer_);
  // Unless both writes succeed the counters stay at the last successful flush; the buffers are
  // emptied either way, so a failed flush drops its lines.
  if (written) {
    size_ += textBuffer_.size();
    lines_ += numberBuffer_.size() / sizeof(std::uint64_t);
  }
  textBuffer_.clear();
  numberBuffer_.clear();
  return written;
}

std::size_t TFilterSpool::ReadAt(std::uint64_t offset, std::span<char> into, std::uint64_t end) const {
  end = std::min(end, size_);
  if (offset >= end) return 0;
  return host::dos::ReadFullyAt(text_.Get(), offset, into.first(static_cast<std::size_t>(std::min<std::uint64_t>(into.size(), end - offset))));
}

std::uint64_t TFilterSpool::NumberOf(std::uint64_t n) const {
  char raw[sizeof(std::uint64_t)];
  if (n >= lines_ || host::dos::ReadFullyAt(numbers_.Get(), n * sizeof raw, raw) != sizeof raw) return n + 1;
  std::uint64_t number = 0;
  std::memcpy(&number, raw, sizeof raw);
  return number;
}

}  // namespace textview
