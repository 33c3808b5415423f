#include "codecs/DecodeThread.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <new>
#include <system_error>
#include <vector>

#include "codecs/Decoding.h"
#include "codecs/SpoolWriter.h"
#include "host/dos/SignalsBlocked.h"

namespace codecs {

namespace {

constexpr std::size_t kBlock = 256 * 1024;
// The spool's growth is told every so often.
constexpr std::uint64_t kSignalEvery = 1 << 20;
constexpr int kPipeSize = 1 << 20;

// Waits until `fd` is ready for `events`; false once `stop` is signalled.
bool Await(int fd, short events, int stop) {
  pollfd fds[2] = {{fd, events, 0}, {stop, POLLIN, 0}};
  while (poll(fds, 2, -1) < 0)
    if (errno != EINTR) return false;
  return (fds[1].revents & POLLIN) == 0;
}

// The thread's input: what recognition read first, then the rest of the descriptor.
class TThreadInput final : public TByteInput {
 public:
  TThreadInput(int fd, bool positioned, int stop) : fd_(fd), positioned_(positioned), stop_(stop) {}

  // Reads the first bytes, which Read gives again.
  std::span<const char> Head() {
    while (head_.size() < decompress::kHeadBytes) {
      char more[decompress::kHeadBytes];
      const std::size_t got = ReadFromFd({more, decompress::kHeadBytes - head_.size()});
      if (got == 0) break;
      head_.insert(head_.end(), more, more + got);
    }
    return head_;
  }
  std::size_t Read(std::span<char> into) override {
    if (headGiven_ < head_.size()) {
      const std::size_t count = std::min(into.size(), head_.size() - headGiven_);
      std::memcpy(into.data(), head_.data() + headGiven_, count);
      headGiven_ += count;
      return count;
    }
    return ReadFromFd(into);
  }

 private:
  std::size_t ReadFromFd(std::span<char> into) {
    for (;;) {
      if (!positioned_ && !Await(fd_, POLLIN, stop_)) return 0;
      const ssize_t got = positioned_ ? pread(fd_, into.data(), into.size(), static_cast<off_t>(offset_))
                                      : read(fd_, into.data(), into.size());
      if (got >= 0) {
        offset_ += static_cast<std::uint64_t>(got);
        return static_cast<std::size_t>(got);
      }
      if (errno != EINTR && errno != EAGAIN) return 0;
    }
  }

  int fd_;
  bool positioned_;
  int stop_;
  std::uint64_t offset_ = 0;
  std::vector<char> head_;
  std::size_t headGiven_ = 0;
};

// Writes all of `bytes`, waiting while the pipe is full; false when the reader went (the
// thread blocks SIGPIPE, so that is EPIPE) or the thread is stopped.
bool SendAll(int pipe, std::span<const char> bytes, int stop) {
  while (!bytes.empty()) {
    const ssize_t sent = write(pipe, bytes.data(), bytes.size());
    if (sent > 0) {
      bytes = bytes.subspan(static_cast<std::size_t>(sent));
    } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!Await(pipe, POLLOUT, stop)) return false;
    } else if (sent < 0 && errno != EINTR) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::unique_ptr<TDecodeThread> TDecodeThread::ToPipe(int input, host::dos::UniqueFd& output) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return nullptr;
  host::dos::UniqueFd reading(ends[0]), writing(ends[1]);
  // A larger pipe lets the thread decode on while the reader counts; as large as the
  // system lets anyone make it.
  fcntl(writing.Get(), F_SETPIPE_SZ, kPipeSize);
  if (fcntl(writing.Get(), F_SETFL, O_NONBLOCK) != 0) return nullptr;
  host::dos::UniqueFd stop(eventfd(0, EFD_CLOEXEC));
  if (!stop.Valid()) return nullptr;
  output = std::move(reading);
  const host::dos::TSignalsBlocked blocked;
  return std::unique_ptr<TDecodeThread>(
      new TDecodeThread(input, std::move(writing), -1, 0, std::move(stop), host::dos::UniqueFd()));
}

std::unique_ptr<TDecodeThread> TDecodeThread::ToSpool(int input, int spool, std::uint64_t cap) {
  host::dos::UniqueFd stop(eventfd(0, EFD_CLOEXEC));
  host::dos::UniqueFd arrival(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
  if (!stop.Valid() || !arrival.Valid()) throw std::system_error(errno, std::generic_category(), "eventfd");
  const host::dos::TSignalsBlocked blocked;
  return std::unique_ptr<TDecodeThread>(
      new TDecodeThread(input, host::dos::UniqueFd(), spool, cap, std::move(stop), std::move(arrival)));
}

TDecodeThread::TDecodeThread(int input, host::dos::UniqueFd pipe, int spool, std::uint64_t cap,
                             host::dos::UniqueFd stop, host::dos::UniqueFd arrival)
    : input_(input), pipe_(std::move(pipe)), spool_(spool), cap_(cap), stop_(std::move(stop)),
      arrival_(std::move(arrival)), thread_([this] { Run(); }) {}

TDecodeThread::~TDecodeThread() {
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t signalled = write(stop_.Get(), &one, sizeof one);
  thread_.join();
}

void TDecodeThread::Run() {
  // A file is read by position, a stream as it comes.
  TThreadInput input(input_, !pipe_.Valid(), stop_.Get());
  const Format format = decompress::Recognize(input.Head());
  found_ = format;
  try {
    const std::unique_ptr<TDecoder> decoder = format == Format::none ? nullptr : OpenDecoder(format, input);
    TByteInput& text = decoder ? static_cast<TByteInput&>(*decoder) : input;
    if (pipe_.Valid())
      DecodeToPipe(text);
    else
      DecodeToSpool(text);
    damaged_ = decoder && decoder->Damaged();
  } catch (const std::bad_alloc&) {
    damaged_ = true;  // the decoder found no memory: its text ends here
  }
  pipe_ = host::dos::UniqueFd();  // the reader sees the end
  ended_.store(true, std::memory_order_release);
  Signal();
}

void TDecodeThread::DecodeToPipe(TByteInput& text) {
  std::vector<char> block(kBlock);
  for (;;) {
    const std::size_t got = text.Read(block);
    if (got == 0 || !SendAll(pipe_.Get(), {block.data(), got}, stop_.Get())) break;
  }
}

// The spool is written on a thread of its own while the next blocks are decoded.
void TDecodeThread::DecodeToSpool(TByteInput& text) {
  TSpoolWriter writer(spool_, cap_, [this](std::uint64_t size) {
    spooled_.store(size, std::memory_order_release);
    if (size - signalled_ >= kSignalEvery) Signal();
  });
  pollfd stopped{stop_.Get(), POLLIN, 0};
  while (poll(&stopped, 1, 0) == 0) {
    std::unique_ptr<char[]> block = writer.Free();
    const std::size_t got = block ? text.Read({block.get(), TSpoolWriter::kBlock}) : 0;
    if (got == 0) break;
    writer.Put(std::move(block), got);
  }
  writer.Finish();
  capped_ = writer.Capped();
  writeError_ = writer.Error();
}

void TDecodeThread::Signal() {
  if (!arrival_.Valid()) return;
  signalled_ = spooled_.load(std::memory_order_relaxed);
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t signalled = write(arrival_.Get(), &one, sizeof one);
}

void TDecodeThread::TakeArrival() const {
  std::uint64_t count = 0;
  [[maybe_unused]] const ssize_t taken = read(arrival_.Get(), &count, sizeof count);
}

}  // namespace codecs
