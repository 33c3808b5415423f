#include "host/terminal/TerminalRestore.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>

#include "host/terminal/WriteAll.h"

namespace host {
namespace {

// A string kept for the signal handlers; one too long for the buffer is left out
// rather than cut in a sequence.
struct SavedString {
  char bytes[512] = {};
  std::size_t length = 0;
  void Set(std::string_view text) {
    length = text.size() <= sizeof bytes ? text.size() : 0;
    std::copy_n(text.data(), length, bytes);
  }
};

// Written only while disarmed, read by the handlers only while armed.
struct RestoreState {
  int inFd = -1;
  int outFd = -1;
  termios saved{};
  termios raw{};
  SavedString enter;
  SavedString leave;
};

RestoreState gState;
volatile std::sig_atomic_t gArmed = 0;

void Fence() { std::atomic_signal_fence(std::memory_order_seq_cst); }

void GiveBack() {
  const int savedErrno = errno;
  WriteAll(gState.outFd, gState.leave.bytes, gState.leave.length);
  tcsetattr(gState.inFd, TCSANOW, &gState.saved);
  errno = savedErrno;
}

}  // namespace

void ArmTerminalRestore(const HeldTerminal& held) {
  DisarmTerminalRestore();
  gState.inFd = held.inFd;
  gState.outFd = held.outFd;
  gState.saved = held.saved;
  gState.raw = held.raw;
  gState.enter.Set(held.enter);
  gState.leave.Set(held.leave);
  Fence();
  gArmed = 1;
}

void DisarmTerminalRestore() {
  gArmed = 0;
  Fence();
}

void RestoreTerminalNow() {
  if (!gArmed) return;
  gArmed = 0;
  Fence();
  GiveBack();
}

bool GiveTerminalBackNow() {
  if (!gArmed) return false;
  GiveBack();
  return true;
}

void TakeTerminalAgainNow() {
  if (!gArmed) return;
  const int savedErrno = errno;
  tcsetattr(gState.inFd, TCSANOW, &gState.raw);
  WriteAll(gState.outFd, gState.enter.bytes, gState.enter.length);
  errno = savedErrno;
}

}  // namespace host
