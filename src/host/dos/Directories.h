// Directories and deleting files. Every path is resolved case-insensitively; new
// directories are created with the spelling given.
#pragma once

#include <optional>
#include <string>

namespace host::dos {

// The absolute path of the current directory (empty if it cannot be read).
std::string GetCurrentDir();

bool ChangeDir(const std::string& path);

// Fails when an entry of that name (in any letter case) exists already.
bool MakeDir(const std::string& path);

bool RemoveDir(const std::string& path);

// Deletes a file or a symbolic link (the link, not its target); never a directory.
bool DeleteFile(const std::string& path);

// Deletes the regular files and symbolic links (as links) directly inside directory,
// through its opened descriptor, so no link leads the deletion out of it.
// Subdirectories and their contents stay. True when every such entry was deleted.
bool DeleteFilesIn(const std::string& directory);

}  // namespace host::dos
