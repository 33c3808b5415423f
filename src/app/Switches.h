// The switches answered before the windowed interface exists: the DOS program's "/?"
// and version switch, and the GNU-style options beside them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/StartCommands.h"

namespace app {

struct SwitchAnswer {
  int exitCode = 0;
  std::string text;            // for standard output, or with toStandardError for it
  bool toStandardError = false;
};

// The answer when a switch or option ends the program, or nothing. "/?" and the version
// switch count as the first parameters, as they always did; "--help", "-h" and
// "--version" anywhere before "--"; any other word starting with "-" but "-" itself is
// an unknown option, and a word "+..." that is no start command an unknown start
// command, each refused with one line for standard error and exit code 2.
[[nodiscard]] std::optional<SwitchAnswer> HandleSwitches(const std::vector<std::string>& parameters);

// A parameter that names a file, with the start command last given before it.
struct TFileParameter {
  std::string name;
  std::optional<TStartCommand> start{};
  bool operator==(const TFileParameter&) const = default;
};

// The parameters that name files: all but the options and start commands, and "--"
// (the first, which ends them) left out.
[[nodiscard]] std::vector<TFileParameter> FileParameters(const std::vector<std::string>& parameters);
// The first start command given: piped input that "-" does not name takes it
// (`dmesg | velutix +G`).
[[nodiscard]] std::optional<TStartCommand> FirstStartCommand(const std::vector<std::string>& parameters);

}  // namespace app
