// The temporary directory an archive is unpacked into: the configured directory (from
// the configuration or the environment), and inside it a new private directory for
// each unpack run, which is all that is ever deleted.
#pragma once

#include <optional>
#include <string>

#include "host/dos/UniqueFd.h"

namespace archive {

// entry is the configuration's line 1: "$TEMP" or "$TMP" (whole, any letter case) take
// the variable's value, anything else is the name itself. Nothing when no name results
// (an empty entry, an unset or empty variable).
[[nodiscard]] std::optional<std::string> TempDirFromSpec(const std::string& entry);

// One unpack run's own directory, held open by descriptors: neither a symbolic link nor
// a rename in the configured directory's path can make Remove delete anything else.
class RunDirectory {
 public:
  // Creates the configured directory where it is missing (one level deep, open to the
  // user only), then a new directory of the user's alone inside it. Nothing when
  // either cannot be had, and nothing is made in a configured directory where another
  // user could rename the run's directory away (one others may write without the
  // sticky bit, or one of another user's but root's).
  [[nodiscard]] static std::optional<RunDirectory> Make(const std::string& configured);

  // Makes it the current directory; false when it cannot be entered.
  [[nodiscard]] bool Enter() const;
  // Removes it with everything in it; true when it is gone.
  [[nodiscard]] bool Remove() const;
  // The directory held open.
  [[nodiscard]] int Descriptor() const { return own_.Get(); }

 private:
  RunDirectory(host::dos::UniqueFd parent, host::dos::UniqueFd own, std::string name);

  host::dos::UniqueFd parent_;
  host::dos::UniqueFd own_;
  std::string name_;
};

}  // namespace archive
