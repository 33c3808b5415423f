/*
 * Reads a spool by position up to the progress last taken, so bytes spooled later stay out of
 * reach until Refresh.
 */
#include "textview/SpoolReader.h"

#include <algorithm>

#include <fcntl.h>

#include "host/dos/PositionedIo.h"
#include "host/dos/UniqueFd.h"

namespace textview {

TSpoolReader::TSpoolReader(int spool, std::shared_ptr<const void> keep, std::function<TProgress()> progress)
    : spool_(spool), keep_(std::move(keep)), progress_(std::move(progress)), taken_(progress_()) {}

std::unique_ptr<TTextSource> TSpoolReader::Snapshot(int spool, std::uint64_t size) {
  auto own = std::make_shared<const host::dos::UniqueFd>(fcntl(spool, F_DUPFD_CLOEXEC, 0));
  if (!own->Valid()) return nullptr;
  // The number is taken before `own` is moved; the shared_ptr inside the reader then keeps the
  // descriptor open, for its twins too.
  const int fd = own->Get();
  return std::make_unique<TSpoolReader>(fd, std::move(own), [size] { return TProgress{size, true}; });
}

std::size_t TSpoolReader::ReadAt(std::uint64_t offset, std::span<char> into) {
  if (offset >= taken_.size) return 0;
  return host::dos::ReadFullyAt(spool_, offset, into.first(static_cast<std::size_t>(std::min<std::uint64_t>(into.size(), taken_.size - offset))));
}

bool TSpoolReader::Refresh() {
  const std::uint64_t before = taken_.size;
  taken_ = progress_();
  // An end that comes without new bytes gives false here; Complete shows it.
  return taken_.size != before;
}

std::unique_ptr<TTextSource> TSpoolReader::Twin() const { return std::make_unique<TSpoolReader>(spool_, keep_, progress_); }

}  // namespace textview
