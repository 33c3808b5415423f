/*
 * Circulates a fixed set of blocks between a producer and one writing thread: Free lends an empty
 * block, Put queues it filled, and the thread appends it to the spool and gives it back. The mutex
 * guards both block lists and both flags. `size_`, `capped_` and `error_` are written by the
 * thread without it, so the results may be read only after Finish has joined the thread.
 */
#include "codecs/SpoolWriter.h"

#include <algorithm>
#include <cerrno>

#include "host/dos/PositionedIo.h"

namespace codecs {

namespace {

// Blocks made ahead of the writing, at most.
constexpr std::size_t kBlocks = 4;

}  // namespace

TSpoolWriter::TSpoolWriter(int spool, std::uint64_t cap, std::function<void(std::uint64_t)> written)
    : spool_(spool), cap_(cap), written_(std::move(written)) {
  for (std::size_t k = 0; k < kBlocks; ++k) free_.push_back(std::make_unique_for_overwrite<char[]>(kBlock));
  // Started last, since Run uses the lists and flags at once.
  thread_ = std::thread([this] { Run(); });
}

TSpoolWriter::~TSpoolWriter() { Finish(); }

std::unique_ptr<char[]> TSpoolWriter::Free() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !free_.empty() || stopped_; });
  if (stopped_) return nullptr;
  std::unique_ptr<char[]> block = std::move(free_.back());
  free_.pop_back();
  return block;
}

void TSpoolWriter::Put(std::unique_ptr<char[]> block, std::size_t size) {
  {
    const std::lock_guard lock(mutex_);
    filled_.push_back({std::move(block), size});
  }
  changed_.notify_all();
}

void TSpoolWriter::Finish() {
  {
    const std::lock_guard lock(mutex_);
    finishing_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void TSpoolWriter::Run() {
  for (;;) {
    TFilled filled;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return !filled_.empty() || finishing_; });
      // Finishing alone does not end the loop: blocks queued earlier are written first, unless
      // writing stops.
      if (filled_.empty()) return;
      filled = std::move(filled_.front());
      filled_.pop_front();
    }
    const bool going = Write(filled);
    {
      const std::lock_guard lock(mutex_);
      free_.push_back(std::move(filled.block));
      stopped_ = !going;
    }
    changed_.notify_all();
    if (!going) return;
  }
}

bool TSpoolWriter::Write(const TFilled& filled) {
  // `size_` never passes `cap_`, so the subtraction cannot wrap. With a cap of 2.5 MiB and 2 MiB
  // written, a full 1 MiB block gets room for 0.5 MiB, and writing stops as capped.
  const std::size_t room = static_cast<std::size_t>(std::min<std::uint64_t>(filled.size, cap_ - size_));
  // Cleared so that an older errno value is not taken for this write's error.
  errno = 0;
  if (!host::dos::WriteFullyAt(spool_, size_, {filled.block.get(), room})) {
    error_ = errno != 0 ? errno : ENOSPC;  // a write of nothing: the disk is full
    return false;
  }
  size_ += room;
  written_(size_);
  capped_ = room < filled.size || size_ == cap_;
  return !capped_;
}

}  // namespace codecs
