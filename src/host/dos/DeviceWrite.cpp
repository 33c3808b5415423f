#include "host/dos/DeviceWrite.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace host::dos {
namespace {

bool WaitUntilWritable(int fd) {
  pollfd request{fd, POLLOUT, 0};
  for (;;) {
    if (poll(&request, 1, -1) >= 0) return true;
    if (errno != EINTR) return false;
  }
}

// After a failed write: true when writing should go on.
bool ShouldContinueAfter(int fd, int errnoValue, DeviceKind device) {
  if (errnoValue == EINTR) return true;
  if (errnoValue == EAGAIN || errnoValue == EWOULDBLOCK) return WaitUntilWritable(fd);
  return ShouldRetry(errnoValue, IoKind::Write, device);
}

}  // namespace

bool WriteAll(int fd, std::string_view data, DeviceKind device) {
  while (!data.empty()) {
    const ssize_t n = write(fd, data.data(), data.size());
    if (n > 0) {
      data.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n == 0) errno = EIO;  // a device that takes nothing fails like one in error
    if (!ShouldContinueAfter(fd, errno, device)) return false;
  }
  return true;
}

}  // namespace host::dos
