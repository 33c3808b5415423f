// The switches answered before the windowed interface exists: the DOS program's "/?"
// and version switch, and the GNU-style options beside them.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

struct SwitchAnswer {
  int exitCode = 0;
  std::string text;            // for standard output, or with toStandardError for it
  bool toStandardError = false;
};

// The answer when a switch or option ends the program, or nothing. "/?" and the version
// switch count as the first parameters, as they always did; "--help", "-h" and
// "--version" anywhere before "--"; any other word starting with "-" but "-" itself is
// an unknown option, refused with one line for standard error and exit code 2.
[[nodiscard]] std::optional<SwitchAnswer> HandleSwitches(const std::vector<std::string>& parameters);

// The parameters that name files: all but the options, and "--" (the first, which ends
// them) left out.
[[nodiscard]] std::vector<std::string> FileParameters(const std::vector<std::string>& parameters);

}  // namespace app
