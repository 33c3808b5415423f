/*
 * Changes, makes and removes directories and deletes files through the spellings that ResolvePath
 * finds, and reports failure as false with errno set. Operations on an existing entry share
 * OnResolved, while MakeDir needs the entry to be missing and resolves just the part before it.
 */
#include "host/dos/Directories.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "host/dos/DirectoryNames.h"
#include "host/dos/PathResolution.h"

namespace host::dos {
namespace {

// "dir/" names the same directory as "dir"; the root stays "/".
std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// Resolves path and applies operation to the host spelling; ENOENT when it is missing.
template <typename Operation>
bool OnResolved(const std::string& path, Operation operation) {
  const std::optional<std::string> resolved = ResolvePath(path);
  if (!resolved) {
    errno = ENOENT;
    return false;
  }
  return operation(resolved->c_str()) == 0;
}

}  // namespace

std::string GetCurrentDir() {
  std::vector<char> buffer(256);
  // The buffer doubles from 256 while getcwd reports ERANGE, so a path of 300 characters fits at
  // the second try, with 512.
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return {};
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

std::string AbsolutePath(const std::string& name, const std::string& directory) {
  if (name.starts_with('/') || directory.empty()) return name;
  return directory.ends_with('/') ? directory + name : directory + "/" + name;
}

std::string AbsolutePath(const std::string& path) { return AbsolutePath(path, GetCurrentDir()); }

bool ChangeDir(const std::string& path) { return OnResolved(path, chdir); }

bool MakeDir(const std::string& path, unsigned mode) {
  // Without this, "a/b/" would have an empty last component, and ResolveDirectoryPart would look
  // for "a/b", the directory still to be made.
  const std::string target = WithoutTrailingSlashes(path);
  if (ResolvePath(target)) {
    errno = EEXIST;
    return false;
  }
  const std::optional<std::string> spelled = ResolveDirectoryPart(target);
  if (!spelled) {
    errno = ENOENT;
    return false;
  }
  return mkdir(spelled->c_str(), static_cast<mode_t>(mode)) == 0;
}

bool RemoveDir(const std::string& path) {
  return OnResolved(WithoutTrailingSlashes(path), rmdir);
}

bool DeleteFile(const std::string& path) { return OnResolved(path, unlink); }

}  // namespace host::dos
