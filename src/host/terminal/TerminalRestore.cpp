#include "host/terminal/TerminalRestore.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>

#include "host/terminal/WriteAll.h"

namespace host {
namespace {

// Written only while disarmed, read by RestoreTerminalNow only while armed.
struct RestoreState {
  int inFd = -1;
  int outFd = -1;
  termios saved{};
  char leave[512] = {};
  std::size_t leaveLength = 0;
};

RestoreState gState;
volatile std::sig_atomic_t gArmed = 0;

}  // namespace

void ArmTerminalRestore(int inFd, const termios& saved, int outFd, std::string_view leave) {
  DisarmTerminalRestore();
  gState.inFd = inFd;
  gState.outFd = outFd;
  gState.saved = saved;
  // A leave string too long for the buffer is left out rather than cut in a sequence.
  gState.leaveLength = leave.size() <= sizeof gState.leave ? leave.size() : 0;
  std::copy_n(leave.data(), gState.leaveLength, gState.leave);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  gArmed = 1;
}

void DisarmTerminalRestore() {
  gArmed = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
}

void RestoreTerminalNow() {
  if (!gArmed) return;
  gArmed = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  const int savedErrno = errno;
  WriteAll(gState.outFd, gState.leave, gState.leaveLength);
  tcsetattr(gState.inFd, TCSANOW, &gState.saved);
  errno = savedErrno;
}

}  // namespace host
