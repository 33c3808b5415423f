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

// How long a wait spins before it sleeps: some hundred microseconds, longer than a block
// takes to be read or scanned.
constexpr int kSpins = 1 << 12;

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#else
  std::this_thread::yield();
#endif
}

}  // namespace

TReadAhead::TReadAhead(int fd, std::uint64_t from, std::uint64_t to) {
  const TSignalsBlocked blocked;
  try {
    for (std::size_t r = 0; r < kReaders; ++r)
      readers_[r].thread = std::thread([this, r, fd, from, to] { Read(r, fd, from, to); });
  } catch (...) {
    StopReaders();
    throw;
  }
}

TReadAhead::~TReadAhead() { StopReaders(); }

void TReadAhead::StopReaders() {
  stop_ = true;
  Changed();
  for (TReader& reader : readers_)
    if (reader.thread.joinable()) reader.thread.join();
}

template <class Ready>
void TReadAhead::Await(Ready ready) {
  for (int spin = 0; spin < kSpins; ++spin) {
    if (ready()) return;
    Pause();
  }
  std::unique_lock lock(mutex_);
  ++sleepers_;
  changed_.wait(lock, ready);
  --sleepers_;
}

// A waiter counts itself a sleeper before its last look, under the lock: either that look
// sees the change, or this sees the sleeper and its lock waits until it sleeps.
void TReadAhead::Changed() {
  if (sleepers_ == 0) return;
  { const std::lock_guard lock(mutex_); }
  changed_.notify_all();
}

void TReadAhead::Read(std::size_t reader, int fd, std::uint64_t from, std::uint64_t to) {
  const std::uint64_t blocks = (to - from + kBlock - 1) / kBlock;
  for (std::uint64_t block = reader; block < blocks; block += kReaders) {
    TSlot& slot = slots_[block % kBlocks];
    Await([&] { return stop_ || !slot.filled; });
    if (stop_) break;
    const std::uint64_t at = from + block * kBlock;
    const std::size_t wanted = to - at < kBlock ? static_cast<std::size_t>(to - at) : kBlock;
    ssize_t got;
    do {
      got = pread(fd, slot.data.get(), wanted, static_cast<off_t>(at));
    } while (got < 0 && errno == EINTR);
    if (got <= 0) break;
    slot.offset = at;
    slot.end = at + static_cast<std::uint64_t>(got);
    slot.filled = true;
    Changed();
    if (static_cast<std::size_t>(got) < wanted) break;
  }
  readers_[reader].done = true;
  Changed();
}

void TReadAhead::Release() {
  slots_[oldest_].filled = false;
  Changed();
  oldest_ = (oldest_ + 1) % kBlocks;
}

std::string_view TReadAhead::Take(std::uint64_t offset) {
  for (;;) {
    TSlot& slot = slots_[oldest_];
    const TReader& owner = readers_[oldest_ % kReaders];
    Await([&] { return slot.filled || owner.done; });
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
