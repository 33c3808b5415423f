#include "host/terminal/Suspend.h"

#include <signal.h>

#include <cerrno>
#include <csignal>

#include "host/terminal/TerminalRestore.h"

namespace host {
namespace {

volatile std::sig_atomic_t gContinues = 0;

// SIGSTOP, unlike the default SIGTSTP, also stops a process group without a shell's job
// control (an orphaned one), which would otherwise run on with the terminal given back.
void OnStop(int) {
  const int savedErrno = errno;
  GiveTerminalBackNow();
  raise(SIGSTOP);
  errno = savedErrno;
}

// Also after a SIGSTOP from elsewhere: the shell may have set its own modes meanwhile.
void OnContinue(int) {
  const int savedErrno = errno;
  TakeTerminalAgainNow();
  gContinues = gContinues + 1;
  raise(SIGWINCH);  // wakes whoever waits for input, to look at the size and draw
  errno = savedErrno;
}

void Install(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
}

}  // namespace

void InstallSuspendHandlers() {
  Install(SIGTSTP, OnStop);
  Install(SIGCONT, OnContinue);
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
