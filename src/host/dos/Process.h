// The program's own path and its environment.
#pragma once

#include <optional>
#include <string>

namespace host::dos {

// The absolute path of the running program (from /proc/self/exe); empty if unknown.
[[nodiscard]] std::string ProgramPath();

// The value of an environment variable, or nothing when it is not set.
[[nodiscard]] std::optional<std::string> GetEnv(const std::string& name);

}  // namespace host::dos
