/*
 * Copies a non-blocking stream into a temporary file and serves reads by position from that copy.
 * Want moves the goal, Pump reads and appends until the goal, its own quota or an empty stream
 * stops it, and ReadAt sees what has been spooled. End is final: after it, Pump adds nothing.
 */
#include "host/dos/StreamSpool.h"

#include "host/dos/PositionedIo.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>

#include "host/dos/UnlinkedTempFile.h"

namespace host::dos {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;


}  // namespace

std::optional<StreamSpool> StreamSpool::Open(UniqueFd stream, const std::string& directory, std::uint64_t readAhead,
                                             std::uint64_t cap) {
  UniqueFd spool = OpenUnlinkedTempFile(directory);
  if (!spool.Valid()) return std::nullopt;
  StreamSpool result(std::move(stream), std::move(spool), readAhead, cap);
  const int flags = fcntl(result.stream_.Get(), F_GETFL);
  // A stream that cannot be made non-blocking gives a spool that has already ended and holds the
  // errno value, not an empty result; streamFlags_ stays -1, so the destructor restores nothing.
  if (flags < 0 || fcntl(result.stream_.Get(), F_SETFL, flags | O_NONBLOCK) != 0)
    result.End(errno);
  else
    result.streamFlags_ = flags;
  return result;
}

StreamSpool::~StreamSpool() {
  if (stream_.Valid() && streamFlags_ >= 0) fcntl(stream_.Get(), F_SETFL, streamFlags_);
}

StreamSpool::StreamSpool(UniqueFd stream, UniqueFd spool, std::uint64_t readAhead, std::uint64_t cap)
    : stream_(std::move(stream)), spool_(std::move(spool)), readAhead_(readAhead), cap_(cap),
      buffer_(std::make_unique<char[]>(kBufferSize)) {}

std::uint64_t StreamSpool::Limit() const {
  const std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
  // The sum is tested before it is made, so that a huge wanted_ saturates instead of wrapping
  // round to a small limit.
  return std::min(wanted_ > most - readAhead_ ? most : wanted_ + readAhead_, cap_);
}

std::uint64_t StreamSpool::Pump() {
  const std::uint64_t before = size_;
  while (Wanting() && size_ - before < kPumpLimit) {
    // Limit() never exceeds cap_, so no read takes bytes from the stream that the spool may not
    // hold.
    const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(kBufferSize, Limit() - size_));
    const ssize_t got = ::read(stream_.Get(), buffer_.get(), count);
    if (got > 0) {
      if (!Append(buffer_.get(), static_cast<std::size_t>(got))) break;
      if (size_ >= cap_) {
        capped_ = true;
        End(0);
      }
    } else if (got == 0) {
      End(0);
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      break;
    } else if (errno != EINTR) {
      End(errno);
    }
  }
  return size_ - before;
}

bool StreamSpool::Append(const char* bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t put = ::pwrite(spool_.Get(), bytes, count, static_cast<off_t>(size_));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      End(put < 0 ? errno : ENOSPC);
      return false;
    }
    size_ += static_cast<std::uint64_t>(put);
    bytes += put;
    count -= static_cast<std::size_t>(put);
  }
  return true;
}

void StreamSpool::End(int error) {
  ended_ = true;
  error_ = error;
  buffer_.reset();
}

std::size_t StreamSpool::ReadAt(std::uint64_t offset, std::span<char> into) const {
  // This test must come first, as size_ - offset would wrap round for an offset past the end.
  if (offset >= size_) return 0;
  return ReadFullyAt(spool_.Get(), offset, into.first(static_cast<std::size_t>(std::min<std::uint64_t>(into.size(), size_ - offset))));
}

}  // namespace host::dos
