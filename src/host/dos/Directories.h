// Directories and deleting files. Every path is resolved case-insensitively; new
// directories are created with the spelling given.
#pragma once

#include <optional>
#include <string>

namespace host::dos {

// The absolute path of the current directory (empty if it cannot be read).
[[nodiscard]] std::string GetCurrentDir();
// `name` made absolute against `directory` (as it stands where that is empty).
[[nodiscard]] std::string AbsolutePath(const std::string& name, const std::string& directory);
// `path` made absolute: a relative one is taken from the current directory.
[[nodiscard]] std::string AbsolutePath(const std::string& path);

[[nodiscard]] bool ChangeDir(const std::string& path);

// Fails when an entry of that name (in any letter case) exists already. mode is
// lessened by the umask.
[[nodiscard]] bool MakeDir(const std::string& path, unsigned mode = 0777);

[[nodiscard]] bool RemoveDir(const std::string& path);

// Deletes a file or a symbolic link (the link, not its target); never a directory.
[[nodiscard]] bool DeleteFile(const std::string& path);

}  // namespace host::dos
