/*
 * Finds out whether the default print queue can take a job by running lpoptions and reading its
 * answer. DefaultQueueReady gets the text from OutputOf, which collects a child's output through a
 * pipe, and QueueOptionsSayReady looks up two options in it. A program that cannot be started or
 * ends with another status than 0 counts as not ready.
 */
#include "print/CupsQueue.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "host/dos/UniqueFd.h"
#include "host/pty/ChildProcess.h"
#include "host/pty/ExecImage.h"
#include "print/ChildPipe.h"

namespace print {
namespace {

using host::dos::UniqueFd;

constexpr std::string_view kStoppedState = "5";  // IPP printer-state "stopped"

// The value of option name in lpoptions' output, or nothing.
std::optional<std::string_view> OptionValue(std::string_view options, std::string_view name) {
  for (std::size_t pos = 0; pos < options.size();) {
    const std::size_t end = std::min(options.find(' ', pos), options.size());
    const std::string_view word = options.substr(pos, end - pos);
    // The '=' must follow the name directly, so "printer-state-message=x" is not taken for
    // "printer-state".
    if (word.size() > name.size() && word.starts_with(name) && word[name.size()] == '=')
      return word.substr(name.size() + 1);
    pos = end + 1;
  }
  return std::nullopt;
}

// What the program writes to its standard output, when it ends with status 0.
std::optional<std::string> OutputOf(const std::vector<std::string>& arguments) {
  TChildPipe pipe = MakeChildPipe();
  if (!pipe.Valid()) return std::nullopt;
  const host::pty::ExecImage image(arguments, host::pty::CurrentEnvironmentWithout({}));
  auto child = host::pty::ChildProcess::Spawn(image, {pipe.nowhere.Get(), pipe.write.Get(), pipe.nowhere.Get()});
  if (!child) return std::nullopt;
  // While this process holds a write end, read would never report the end of the output.
  pipe.write = UniqueFd();
  std::string output;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(pipe.read.Get(), buffer, sizeof buffer);
    if (n > 0) {
      output.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  // Waiting comes after the pipe is drained, as a child facing a full pipe would never end.
  const int status = child->Wait();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return output;
}

}  // namespace

bool HasCupsClient() { return host::pty::ExecImage({"lp"}, {}).Found(); }

bool QueueOptionsSayReady(std::string_view options) {
  // Otherwise a last option would read "true\n" and not equal "true".
  if (!options.empty() && options.back() == '\n') options.remove_suffix(1);
  const std::optional<std::string_view> state = OptionValue(options, "printer-state");
  return state && *state != kStoppedState && OptionValue(options, "printer-is-accepting-jobs") == "true";
}

bool DefaultQueueReady() {
  const std::optional<std::string> options = OutputOf({"lpoptions"});
  return options && QueueOptionsSayReady(*options);
}

}  // namespace print
