/*
 * Two threads fill a ring of blocks with pread while the caller takes them in file order. Block b
 * belongs to reader b % kReaders and goes into slot b % kBlocks; a reader fills the slot without
 * the lock, then marks it filled under the lock, and leaves it alone until Release has emptied it.
 * Counters, flags and both waits are guarded by mutex_.
 */
#include "textview/ReadAhead.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "host/dos/SignalsBlocked.h"

namespace textview {

TReadAhead::TReadAhead(int fd, std::uint64_t from, std::uint64_t to) {
  const host::dos::TSignalsBlocked blocked;
  try {
    for (std::size_t r = 0; r < kReaders; ++r)
      readers_[r].thread = std::thread([this, r, fd, from, to] { Read(r, fd, from, to); });
  } catch (...) {
    // The destructor does not run when a constructor throws, and destroying a thread still
    // joinable ends the program, so those already started are joined here.
    StopReaders();
    throw;
  }
}

TReadAhead::~TReadAhead() { StopReaders(); }

void TReadAhead::StopReaders() {
  {
    // Set under the lock, so that a reader about to sleep cannot miss the wake-up.
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  roomMade_.notify_all();
  for (TReader& reader : readers_)
    if (reader.thread.joinable()) reader.thread.join();
}

bool TReadAhead::AwaitRoom(std::size_t reader, std::uint64_t block) {
  std::unique_lock lock(mutex_);
  if (block >= oldest_ + kBlocks) {
    TReader& self = readers_[reader];
    // With 16 slots and a batch of 8, a reader held up at block 16 sleeps until oldest_ reaches 8.
    self.until = block + kBatch - kBlocks;
    self.waits = true;
    roomMade_.wait(lock, [&] { return stop_ || oldest_ >= self.until; });
    self.waits = false;
  }
  return !stop_;
}

// The caller that sleeps goes on once the oldest block is there with a batch of others,
// or once reading ahead is ending.
bool TReadAhead::CallerMayGoOn() const {
  const bool ending = std::any_of(readers_.begin(), readers_.end(), [](const TReader& r) { return r.done; });
  // A missing oldest block is given up once its own reader is done, since no other thread would
  // fill it.
  return slots_[oldest_ % kBlocks].filled ? filled_ >= kBatch || ending : readers_[oldest_ % kReaders].done;
}

void TReadAhead::Filled(TSlot& slot) {
  std::unique_lock lock(mutex_);
  slot.filled = true;
  ++filled_;
  const bool wake = callerWaits_ && CallerMayGoOn();
  lock.unlock();
  if (wake) blockCame_.notify_one();
}

void TReadAhead::Finished(std::size_t reader) {
  std::unique_lock lock(mutex_);
  readers_[reader].done = true;
  const bool wake = callerWaits_;
  lock.unlock();
  if (wake) blockCame_.notify_one();
}

void TReadAhead::Read(std::size_t reader, int fd, std::uint64_t from, std::uint64_t to) {
  const std::uint64_t blocks = (to - from + kBlock - 1) / kBlock;
  for (std::uint64_t block = reader; block < blocks && AwaitRoom(reader, block); block += kReaders) {
    TSlot& slot = slots_[block % kBlocks];
    const std::uint64_t at = from + block * kBlock;
    const std::size_t wanted = to - at < kBlock ? static_cast<std::size_t>(to - at) : kBlock;
    ssize_t got;
    do {
      // pread takes its own offset, so both readers can share the descriptor without moving a
      // common file position.
      got = pread(fd, slot.data.get(), wanted, static_cast<off_t>(at));
    } while (got < 0 && errno == EINTR);
    if (got <= 0) break;
    slot.offset = at;
    slot.end = at + static_cast<std::uint64_t>(got);
    Filled(slot);
    if (static_cast<std::size_t>(got) < wanted) break;
  }
  Finished(reader);
}

bool TReadAhead::AwaitOldest() {
  std::unique_lock lock(mutex_);
  const TSlot& slot = slots_[oldest_ % kBlocks];
  if (!slot.filled && !readers_[oldest_ % kReaders].done) {
    callerWaits_ = true;
    blockCame_.wait(lock, [this] { return CallerMayGoOn(); });
    callerWaits_ = false;
  }
  return slot.filled;
}

void TReadAhead::Release() {
  std::unique_lock lock(mutex_);
  slots_[oldest_ % kBlocks].filled = false;
  --filled_;
  ++oldest_;
  // The readers share one condition variable but wait for different blocks, so all are woken and
  // each checks its own until.
  const bool wake = std::any_of(readers_.begin(), readers_.end(), [&](const TReader& r) { return r.waits && oldest_ >= r.until; });
  lock.unlock();
  if (wake) roomMade_.notify_all();
}

std::string_view TReadAhead::Take(std::uint64_t offset) {
  while (AwaitOldest()) {
    const TSlot& slot = slots_[oldest_ % kBlocks];
    if (slot.end <= offset) {
      Release();
      continue;
    }
    // What is left of a block: read directly with what follows it (a CR waits for it).
    if (slot.offset > offset || slot.end - offset < 64) return {};
    // The block is not released here but by a later call, which keeps the returned view valid
    // until then.
    return {slot.data.get() + (offset - slot.offset), static_cast<std::size_t>(slot.end - offset)};
  }
  return {};
}

}  // namespace textview
