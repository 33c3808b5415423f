// Case-insensitive path resolution. Every component is looked up in turn: the exact
// spelling wins; otherwise the first entry of the directory, in byte order, that equals
// it after UpperStr on both; otherwise the path does not exist. Relative paths are
// resolved against the current directory and stay relative; empty components, "." and
// ".." are kept as they stand.
#pragma once

#include <optional>
#include <string>

namespace host::dos {

// The host spelling of an existing path (the last component may be any kind of entry,
// a dangling symbolic link included), or nothing.
[[nodiscard]] std::optional<std::string> ResolvePath(const std::string& path);

// Resolves everything before the last '/' and keeps the last component as given: the
// name under which a new file or directory is created. Nothing when the directory part
// does not exist.
[[nodiscard]] std::optional<std::string> ResolveDirectoryPart(const std::string& path);

}  // namespace host::dos
