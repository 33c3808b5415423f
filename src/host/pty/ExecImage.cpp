/*
 * Turns a program's arguments and environment into the path and the null-ended pointer arrays that
 * exec takes. The constructor takes over both string lists, resolves the program, then builds
 * arrays that point into the strings it holds, so they are usable only while the object lives.
 */
#include "host/pty/ExecImage.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "host/dos/Process.h"

extern char** environ;

namespace host::pty {
namespace {

bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The first executable name/dir along PATH (an empty entry is the current directory).
std::string SearchPath(const std::string& name) {
  const std::string path = host::dos::GetEnv("PATH").value_or("/usr/local/bin:/usr/bin:/bin");
  std::size_t start = 0;
  for (;;) {
    // With PATH=/a::/b and the name x this tries /a/x, ./x and /b/x; when no colon is left, end is
    // the size of path and the entry is the last.
    const std::size_t end = std::min(path.find(':', start), path.size());
    std::string candidate = end > start ? path.substr(start, end - start) : ".";
    candidate.append(1, '/').append(name);
    if (IsExecutableFile(candidate)) return candidate;
    if (end == path.size()) return {};
    start = end + 1;
  }
}

std::string ResolveProgram(const std::vector<std::string>& arguments) {
  if (arguments.empty() || arguments[0].empty()) return {};
  // A path is not checked here, so Found() is true for it even when no such file exists.
  if (arguments[0].find('/') != std::string::npos) return arguments[0];
  return SearchPath(arguments[0]);
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

std::vector<std::string> CurrentEnvironmentWithout(std::initializer_list<std::string_view> drop) {
  std::vector<std::string> environment;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string_view variable(*entry);
    // An entry without '=' counts as a name in full, since find then gives npos.
    const std::string_view name = variable.substr(0, variable.find('='));
    if (std::find(drop.begin(), drop.end(), name) == drop.end()) environment.emplace_back(variable);
  }
  return environment;
}

// Members are initialised in the order the class declares them: the strings must stay declared
// before path_, argv_ and envp_, which are made from them.
ExecImage::ExecImage(std::vector<std::string> arguments, std::vector<std::string> environment)
    : arguments_(std::move(arguments)),
      environment_(std::move(environment)),
      path_(ResolveProgram(arguments_)),
      argv_(Pointers(arguments_)),
      envp_(Pointers(environment_)) {}

}  // namespace host::pty
