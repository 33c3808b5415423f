#include "textview/ReadAhead.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace textview {

namespace {

// Signals stay with the program's own thread, which handles them.
class TSignalsBlocked {
 public:
  TSignalsBlocked() {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &before_);
  }
  ~TSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  TSignalsBlocked(const TSignalsBlocked&) = delete;
  TSignalsBlocked& operator=(const TSignalsBlocked&) = delete;

 private:
  sigset_t before_;
};

}  // namespace

TReadAhead::TReadAhead(int fd, std::uint64_t from, std::uint64_t to) {
  const TSignalsBlocked blocked;
  thread_ = std::thread([this, fd, from, to] { Read(fd, from, to); });
}

TReadAhead::~TReadAhead() {
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void TReadAhead::Read(int fd, std::uint64_t from, std::uint64_t to) {
  std::unique_lock lock(mutex_);
  for (std::size_t next = 0; from < to; next = (next + 1) % kBlocks) {
    TSlot& slot = slots_[next];
    changed_.wait(lock, [&] { return stop_ || !slot.filled; });
    if (stop_) break;
    lock.unlock();
    const std::size_t wanted = to - from < kBlock ? static_cast<std::size_t>(to - from) : kBlock;
    ssize_t got;
    do {
      got = pread(fd, slot.data.get(), wanted, static_cast<off_t>(from));
    } while (got < 0 && errno == EINTR);
    lock.lock();
    if (got <= 0) break;
    slot.offset = from;
    slot.end = from + static_cast<std::uint64_t>(got);
    slot.filled = true;
    changed_.notify_all();
    if (static_cast<std::size_t>(got) < wanted) break;
    from = slot.end;
  }
  done_ = true;
  changed_.notify_all();
}

void TReadAhead::Release() {
  slots_[oldest_].filled = false;
  oldest_ = (oldest_ + 1) % kBlocks;
  changed_.notify_all();
}

std::string_view TReadAhead::Take(std::uint64_t offset) {
  std::unique_lock lock(mutex_);
  for (;;) {
    TSlot& slot = slots_[oldest_];
    changed_.wait(lock, [&] { return slot.filled || done_; });
    if (!slot.filled) return {};
    if (slot.end <= offset) {
      Release();
      continue;
    }
    // What is left of a block: read directly with what follows it (a CR waits for it).
    if (slot.offset > offset || slot.end - offset < 64) return {};
    return {slot.data.get() + (offset - slot.offset), static_cast<std::size_t>(slot.end - offset)};
  }
}

}  // namespace textview
