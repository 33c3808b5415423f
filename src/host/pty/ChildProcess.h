// A child process started with fork/exec, owned until it has been reaped.
#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>

#include "host/dos/UniqueFd.h"
#include "host/pty/ExecImage.h"

namespace host::pty {

// The descriptors the child gets as its standard streams. Each must be 3 or above (see
// AboveStandardStreams), so that setting up one stream cannot overwrite another.
struct ChildStreams {
  int input = 0;
  int output = 1;
  int error = 2;
  // When true the child starts a session of its own with input as its controlling
  // terminal (input must then be a terminal).
  bool controllingTerminal = false;
  // A directory held open that the child starts in, by this descriptor rather than by
  // a name that could be renamed meanwhile; -1 keeps the current directory.
  int directory = -1;
};

// The descriptor moved to a number of 3 or above, close-on-exec; invalid on failure.
[[nodiscard]] host::dos::UniqueFd AboveStandardStreams(host::dos::UniqueFd fd);

class ChildProcess {
 public:
  // Starts the program with every signal at its default and the given streams; other
  // descriptors are not inherited. Nothing when it cannot be started, also when exec
  // fails; *error (if given) receives the errno value.
  [[nodiscard]] static std::unique_ptr<ChildProcess> Spawn(const ExecImage& image, const ChildStreams& streams,
                                             int* error = nullptr);

  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  // Ends the child if it still runs (End).
  ~ChildProcess();

  [[nodiscard]] pid_t Pid() const { return pid_; }
  // True until the child has ended; reaps it when it has.
  [[nodiscard]] bool Running();
  // Waits until the child ends and gives its wait status.
  int Wait();
  // Ends the child's process group if it still runs: SIGHUP and SIGTERM, SIGKILL when it
  // has not ended after a short grace period; then reaps it.
  void End();

 private:
  explicit ChildProcess(pid_t pid, bool ownGroup) : pid_(pid), ownGroup_(ownGroup) {}
  bool Reap(int options);
  void Signal(int signal) const;
  [[nodiscard]] pid_t KillTarget() const { return ownGroup_ ? -pid_ : pid_; }

  pid_t pid_;
  bool ownGroup_;
  std::optional<int> status_;
};

}  // namespace host::pty
