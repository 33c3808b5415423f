// Reading the names of a directory.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/dos/UniqueFd.h"

namespace host::dos {

// Opens a directory for reading its entries; critical errors go to the hook.
[[nodiscard]] UniqueFd OpenDirectory(const std::string& path);

// The names in the directory open at dirFd, "." and ".." left out, in byte order;
// nothing when it cannot be read. dirFd stays open and usable.
[[nodiscard]] std::optional<std::vector<std::string>> ReadDirectoryNames(int dirFd);

}  // namespace host::dos
