// The command interpreter and the arguments that run one command through it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host::pty {

// The program named by COMSPEC when it is set and not empty, otherwise /bin/sh.
[[nodiscard]] std::string CommandInterpreter();

// The arguments that make the interpreter run command with names as data: the names
// become the positional parameters $1, $2, ... after the command has been parsed,
//   interpreter -c '<command> "${1}" "${2}"' sh <name1> <name2>
// so no character of a name can act as shell syntax. The command itself is trusted text
// and runs as written, up to a NUL byte, which no argument can carry.
[[nodiscard]] std::vector<std::string> InterpreterArguments(std::string_view command, const std::vector<std::string>& names);

}  // namespace host::pty
