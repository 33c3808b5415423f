#include "host/pty/Interpreter.h"

#include "host/dos/Process.h"

namespace host::pty {

std::string CommandInterpreter() {
  const auto comspec = host::dos::GetEnv("COMSPEC");
  return comspec && !comspec->empty() ? *comspec : "/bin/sh";
}

std::vector<std::string> InterpreterArguments(std::string_view command, const std::vector<std::string>& names) {
  // No argument can carry a NUL byte: the command ends at its first one, as exec would
  // cut it, and the names still follow.
  std::string script(command.substr(0, command.find('\0')));
  for (std::size_t i = 1; i <= names.size(); ++i) script += " \"${" + std::to_string(i) + "}\"";
  std::vector<std::string> arguments = {CommandInterpreter(), "-c", script, "sh"};
  arguments.insert(arguments.end(), names.begin(), names.end());
  return arguments;
}

}  // namespace host::pty
