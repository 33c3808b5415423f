// SIGWINCH as a readable file descriptor (a self-pipe), so a poll(2) on input also wakes
// on a terminal resize. One instance at a time; the previous handler comes back when it
// is destroyed.
#pragma once

#include <csignal>

namespace host {

class ResizeSignal {
 public:
  ResizeSignal();
  ~ResizeSignal();
  ResizeSignal(const ResizeSignal&) = delete;
  ResizeSignal& operator=(const ResizeSignal&) = delete;

  // -1 when the pipe could not be made.
  int fd() const { return readFd_; }
  // Empties the pipe; true when a signal came since the last call.
  bool take();

 private:
  int readFd_ = -1;
  int writeFd_ = -1;
  struct sigaction previous_ {};
  bool installed_ = false;
};

}  // namespace host
