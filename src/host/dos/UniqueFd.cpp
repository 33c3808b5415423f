/*
 * Closes the descriptor held so far before taking over another; a self-move leaves it open.
 */
#include "host/dos/UniqueFd.h"

#include <unistd.h>

namespace host::dos {

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

UniqueFd::~UniqueFd() {
  if (fd_ >= 0) close(fd_);
}

}  // namespace host::dos
