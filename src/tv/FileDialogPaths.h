// Names as the file dialog takes them: typed text made absolute, and directories found
// case-insensitively.
#pragma once

#include <optional>
#include <string>

namespace tv {

// typed made absolute against directory (absolute, ending in '/'); repeated slashes, "."
// and ".." are folded away lexically ("/.." stays "/"). A trailing '/' is kept, so a
// name that ends in one still names a directory.
std::string ExpandFileName(const std::string& directory, const std::string& typed);

// The host spelling of path, ending in '/', when it names an existing directory (or a
// link to one); nothing otherwise.
std::optional<std::string> ExistingDirectory(const std::string& path);

// Whether path names an existing entry that is not a directory.
bool ExistingNonDirectory(const std::string& path);

}  // namespace tv
