// A child program on a pseudo-terminal of its own: its output is read without
// blocking, keys are passed to it as typed input.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/dos/UniqueFd.h"
#include "host/pty/ChildProcess.h"

namespace host::pty {

struct PtySize {
  int cols = 80;
  int rows = 25;
};

class PtyChild {
 public:
  // Starts arguments[0] (looked up along PATH when it has no '/') on a new terminal of
  // the given size, with TERM=dumb, in a session of its own. Tabs are expanded by the
  // terminal; line feeds arrive as CR LF. Nothing when the program cannot be started;
  // *error (if given) receives the errno value.
  [[nodiscard]] static std::unique_ptr<PtyChild> Start(const std::vector<std::string>& arguments, PtySize size,
                                                       int* error = nullptr);

  enum class ReadResult { Data, Nothing, Closed };
  // Appends what the child has written so far, at most 64 KiB at a time. Nothing when
  // no byte is waiting; Closed once every program on the terminal has closed it and its
  // output has been read.
  [[nodiscard]] ReadResult Read(std::string& out);

  // Waits at most timeout until output (or the terminal's end) can be read.
  bool WaitForOutput(std::chrono::milliseconds timeout) const;

  // Passes bytes to the child as typed input; what the terminal cannot take at once is
  // dropped.
  void Send(std::string_view bytes);

  [[nodiscard]] ChildProcess& Process() { return *process_; }

 private:
  PtyChild(host::dos::UniqueFd master, std::unique_ptr<ChildProcess> process)
      : master_(std::move(master)), process_(std::move(process)) {}

  host::dos::UniqueFd master_;
  std::unique_ptr<ChildProcess> process_;  // ended before the terminal closes
  bool closed_ = false;
};

}  // namespace host::pty
