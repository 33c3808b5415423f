/*
 * The handler writes a byte to a non-blocking pipe that take drains, so several resizes can count
 * as one.
 */
#include "host/terminal/ResizeSignal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace host {
namespace {

volatile std::sig_atomic_t gWriteFd = -1;

void OnResize(int) {
  // A write to a full pipe fails and sets errno, which the interrupted code may be about to read.
  const int savedErrno = errno;
  const char byte = 0;
  [[maybe_unused]] const ssize_t ignored = ::write(gWriteFd, &byte, 1);
  errno = savedErrno;
}

}  // namespace

ResizeSignal::ResizeSignal() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  readFd_ = fds[0];
  writeFd_ = fds[1];
  gWriteFd = writeFd_;
  struct sigaction action {};
  action.sa_handler = OnResize;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  installed_ = sigaction(SIGWINCH, &action, &previous_) == 0;
}

ResizeSignal::~ResizeSignal() {
  // The handler goes before the pipe is closed, so it cannot write to a closed descriptor.
  if (installed_) sigaction(SIGWINCH, &previous_, nullptr);
  gWriteFd = -1;
  if (readFd_ >= 0) ::close(readFd_);
  if (writeFd_ >= 0) ::close(writeFd_);
}

bool ResizeSignal::take() {
  bool came = false;
  char buffer[64];
  while (readFd_ >= 0 && ::read(readFd_, buffer, sizeof buffer) > 0) came = true;
  return came;
}

}  // namespace host
