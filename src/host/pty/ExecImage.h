// A program to execute, prepared completely before fork: the child between fork and
// exec may only call async-signal-safe functions, so nothing there allocates.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace host::pty {

// The process environment as NAME=value strings, without the variables named in drop.
[[nodiscard]] std::vector<std::string> CurrentEnvironmentWithout(std::initializer_list<std::string_view> drop);

class ExecImage {
 public:
  // arguments[0] is the program: a name with a '/' is taken as a path, any other name is
  // looked up along PATH as the shell does.
  ExecImage(std::vector<std::string> arguments, std::vector<std::string> environment);
  ExecImage(const ExecImage&) = delete;
  ExecImage& operator=(const ExecImage&) = delete;

  // False when arguments was empty or the program was not found along PATH.
  [[nodiscard]] bool Found() const { return !path_.empty(); }
  [[nodiscard]] const char* Path() const { return path_.c_str(); }
  char* const* Argv() const { return argv_.data(); }
  char* const* Envp() const { return envp_.data(); }

 private:
  std::vector<std::string> arguments_;
  std::vector<std::string> environment_;
  std::string path_;
  std::vector<char*> argv_;
  std::vector<char*> envp_;
};

}  // namespace host::pty
