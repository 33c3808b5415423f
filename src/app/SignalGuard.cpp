/*
 * Installs the signal handlers for the program's end, crashes, stop and continue. The ending
 * handlers first end the running children and restore the terminal, then let the process die.
 */
#include "app/SignalGuard.h"

#include <signal.h>
#include <unistd.h>

#include "host/pty/RunningChildren.h"
#include "host/terminal/Suspend.h"
#include "host/terminal/TerminalRestore.h"

namespace app {

namespace {

void OnTermination(int signal) {
  host::pty::EndRunningChildrenNow();
  host::RestoreTerminalNow();
  // Leaves without running exit handlers or flushing streams; the status follows the shell's
  // custom, so SIGTERM (15) gives 143.
  _exit(128 + signal);
}

void OnCrash(int signal) {
  host::pty::EndRunningChildrenNow();
  host::RestoreTerminalNow();
  // The default action is put back and the signal raised again, so the parent sees a death by the
  // original signal.
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  raise(signal);
}

void Install(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(signal, &action, nullptr);
}

}  // namespace

void InstallSignalGuard() {
  for (int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) Install(signal, OnTermination, 0);
  // SA_NODEFER keeps the signal unblocked inside its handler, so the raise acts at once;
  // SA_RESETHAND makes the same fault during the clean-up fatal instead of entering the handler
  // again.
  for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) Install(signal, OnCrash, SA_RESETHAND | SA_NODEFER);
  Install(SIGTSTP, host::OnStopSignal, SA_RESTART);
  Install(SIGCONT, host::OnContinueSignal, SA_RESTART);
}

}  // namespace app
