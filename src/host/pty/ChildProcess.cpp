/*
 * Starts a program with fork and exec and owns the process until its exit status has been
 * collected. Spawn waits on a close-on-exec pipe: end of file means that exec worked, while an int
 * carries the errno value of a failed step. Running, Wait and End all collect through Reap, which
 * fills status_ once and removes the child from the running list. The destructor calls End, so a
 * child does not outlive its object.
 */
#include "host/pty/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>

#include "host/dos/UniqueFd.h"
#include "host/pty/RunningChildren.h"

namespace host::pty {
namespace {

using host::dos::UniqueFd;

constexpr int kGraceSteps = 50;
constexpr long kGraceStepNanoseconds = 10'000'000;  // 50 x 10 ms

// Reports errno to the parent and ends the child.
[[noreturn]] void FailInChild(int reportFd) {
  const int error = errno;
  (void)!write(reportFd, &error, sizeof error);
  _exit(127);
}

// The rest of the child after fork: async-signal-safe calls only.
[[noreturn]] void ExecInChild(const ExecImage& image, const ChildStreams& streams, int reportFd) {
  sigset_t none;
  sigemptyset(&none);
  // The signal mask and ignored signals survive exec, so both are reset; otherwise the new program
  // would inherit what the parent had blocked or ignored.
  sigprocmask(SIG_SETMASK, &none, nullptr);
  for (int sig = 1; sig < NSIG; ++sig) signal(sig, SIG_DFL);
  // setsid must come first, since only a session leader can take a controlling terminal.
  if (streams.controllingTerminal && (setsid() < 0 || ioctl(streams.input, TIOCSCTTY, 0) < 0)) FailInChild(reportFd);
  if (streams.directory >= 0 && fchdir(streams.directory) < 0) FailInChild(reportFd);
  // The sources should lie at 3 or above, as AboveStandardStreams arranges: with input 5 and
  // output 0, the first dup2 would overwrite the output before it is copied.
  dup2(streams.input, 0);
  dup2(streams.output, 1);
  dup2(streams.error, 2);
  // Marking the descriptors instead of closing them keeps reportFd usable if execve fails, and
  // lets it close by itself if execve succeeds.
  close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
  execve(image.Path(), image.Argv(), image.Envp());
  FailInChild(reportFd);
}

// The errno value the child reported, or 0 once exec succeeded (the pipe closed).
int ReadExecReport(int fd) {
  int error = 0;
  for (;;) {
    const ssize_t n = read(fd, &error, sizeof error);
    if (n >= 0) return n == sizeof error ? error : 0;
    if (errno != EINTR) return 0;
  }
}

void Pause() {
  timespec step{0, kGraceStepNanoseconds};
  nanosleep(&step, nullptr);
}

}  // namespace

UniqueFd AboveStandardStreams(UniqueFd fd) {
  if (!fd.Valid() || fd.Get() >= 3) return fd;
  // The duplicate is made while fd is still open; the low original closes on return.
  return UniqueFd(fcntl(fd.Get(), F_DUPFD_CLOEXEC, 3));
}

std::unique_ptr<ChildProcess> ChildProcess::Spawn(const ExecImage& image, const ChildStreams& streams,
                                                  int* error) {
  auto fail = [error](int value) {
    if (error) *error = value;
    return nullptr;
  };
  if (!image.Found()) return fail(ENOENT);
  int report[2];
  if (pipe2(report, O_CLOEXEC) < 0) return fail(errno);
  UniqueFd reportRead(report[0]);
  UniqueFd reportWrite = AboveStandardStreams(UniqueFd(report[1]));
  if (!reportWrite.Valid()) return fail(errno);

  const pid_t pid = fork();
  if (pid < 0) return fail(errno);
  if (pid == 0) ExecInChild(image, streams, reportWrite.Get());
  // The parent's write end must be closed before the read below, or end of file would never
  // arrive.
  reportWrite = UniqueFd();

  std::unique_ptr<ChildProcess> child(new ChildProcess(pid, streams.controllingTerminal));
  RegisterRunningChild(child->KillTarget());
  if (const int execError = ReadExecReport(reportRead.Get()); execError != 0) {
    // The child exits after its report, so this wait is short; it collects the process and takes
    // it off the running list.
    child->Wait();
    return fail(execError);
  }
  return child;
}

ChildProcess::~ChildProcess() { End(); }

bool ChildProcess::Reap(int options) {
  if (status_) return true;
  int status = 0;
  pid_t result;
  do {
    result = waitpid(pid_, &status, options);
  } while (result < 0 && errno == EINTR);
  // ECHILD means there is nothing left to wait for, so the child counts as ended, with status 0. A
  // result of 0 under WNOHANG means that it still runs.
  if (result == pid_ || (result < 0 && errno == ECHILD)) {
    status_ = status;
    UnregisterRunningChild(KillTarget());
    return true;
  }
  return false;
}

bool ChildProcess::Running() { return !Reap(WNOHANG); }

int ChildProcess::Wait() {
  Reap(0);
  return *status_;
}

void ChildProcess::Signal(int signal) const { kill(KillTarget(), signal); }

void ChildProcess::End() {
  if (status_) return;
  Signal(SIGHUP);
  Signal(SIGTERM);
  // A stopped process acts on the two signals before this one only once it is continued.
  Signal(SIGCONT);
  // Fifty tries 10 ms apart give the child about half a second to exit before SIGKILL.
  for (int step = 0; step < kGraceSteps; ++step) {
    if (Reap(WNOHANG)) return;
    Pause();
  }
  Signal(SIGKILL);
  Reap(0);
}

}  // namespace host::pty
