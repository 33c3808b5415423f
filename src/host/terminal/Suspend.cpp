#include "host/terminal/Suspend.h"

#include <signal.h>

#include <cerrno>
#include <csignal>

#include "host/terminal/TerminalRestore.h"

namespace host {
namespace {

volatile std::sig_atomic_t gContinues = 0;

}  // namespace

// SIGSTOP, unlike the default SIGTSTP, also stops a process group without a shell's job
// control (an orphaned one), which would otherwise run on with the terminal given back.
void OnStopSignal(int) {
  const int savedErrno = errno;
  GiveTerminalBackNow();
  raise(SIGSTOP);
  errno = savedErrno;
}

// Also after a SIGSTOP from elsewhere: the shell may have set its own modes meanwhile.
void OnContinueSignal(int) {
  const int savedErrno = errno;
  TakeTerminalAgainNow();
  gContinues = gContinues + 1;
  raise(SIGWINCH);  // wakes whoever waits for input, to look at the size and draw
  errno = savedErrno;
}

void SuspendNow() { raise(SIGTSTP); }

unsigned ContinueCount() { return static_cast<unsigned>(gContinues); }

bool ContinuedSince(unsigned& seen) {
  const unsigned now = ContinueCount();
  const bool continued = now != seen;
  seen = now;
  return continued;
}

}  // namespace host
