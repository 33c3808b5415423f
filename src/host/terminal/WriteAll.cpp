/*
 * Steps past the bytes each write accepted until none are left; a full descriptor is waited for
 * without a time limit, and a write of 0 bytes ends the loop.
 */
#include "host/terminal/WriteAll.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace host {

void WriteAll(int fd, const char* data, std::size_t length) {
  while (length > 0) {
    const ssize_t written = ::write(fd, data, length);
    if (written > 0) {
      data += written;
      length -= static_cast<std::size_t>(written);
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd ready{fd, POLLOUT, 0};
      ::poll(&ready, 1, -1);
    } else if (!(written < 0 && errno == EINTR)) {
      return;
    }
  }
}

}  // namespace host
