// Directories worked on through descriptors, so that no symbolic link and no rename of
// a path component can lead the work outside the directory meant.
#pragma once

#include <optional>
#include <string>

#include "host/dos/UniqueFd.h"

namespace host::dos {

// Creates a new directory with a unique name "<prefix>XXXXXX" inside the directory open
// at parentFd, exclusively and open to the user only from the start. Its name, or
// nothing when none could be made.
[[nodiscard]] std::optional<std::string> MakeUniqueDirAt(int parentFd, const std::string& prefix);

// Opens the directory name inside parentFd without following a symbolic link.
[[nodiscard]] UniqueFd OpenDirectoryAt(int parentFd, const std::string& name);

// Removes the directory name inside parentFd and everything in it. Symbolic links are
// removed as links, never followed; a link in place of a directory is just a link.
// True when the directory is gone.
[[nodiscard]] bool RemoveTreeAt(int parentFd, const std::string& name);

}  // namespace host::dos
