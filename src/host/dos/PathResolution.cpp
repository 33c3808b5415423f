/*
 * Walks a path from left to right and appends the spelling found for each component, so each
 * lookup takes place inside the directory already resolved. A directory is listed only when the
 * exact spelling is not found there, which spares correctly spelled paths the reading. The first
 * component without a match ends the walk with nothing.
 */
#include "host/dos/PathResolution.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>

#include "host/dos/DirectoryNames.h"
#include "host/dos/DosStrings.h"

namespace host::dos {
namespace {

bool Exists(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

bool KeptAsGiven(const std::string& component) {
  return component.empty() || component == "." || component == "..";
}

// The spelling of component inside directory (which is empty or ends with '/').
std::optional<std::string> LookUp(const std::string& directory, const std::string& component) {
  if (KeptAsGiven(component) || Exists(directory + component)) return component;
  // At the start of a relative path the prefix is empty, which works for joining names but cannot
  // be opened, so "." stands in for it.
  const UniqueFd dirFd = OpenDirectory(directory.empty() ? "." : directory);
  if (!dirFd.Valid()) return std::nullopt;
  const std::optional<std::vector<std::string>> names = ReadDirectoryNames(dirFd.Get());
  if (!names) return std::nullopt;
  const std::string wanted = UpperStr(component);
  const auto found = std::find_if(names->begin(), names->end(),
                                  [&](const std::string& name) { return UpperStr(name) == wanted; });
  if (found == names->end()) return std::nullopt;
  return *found;
}

}  // namespace

std::optional<std::string> ResolvePath(const std::string& path) {
  if (path.empty()) return std::nullopt;
  std::string resolved;
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = path.find('/', start);
    // For the last component slash is npos, and the huge count makes substr take the rest.
    // "/Tmp/a" gives "", "Tmp" and "a"; the empty first component is what puts the leading '/'
    // into resolved.
    const std::string component = path.substr(start, slash - start);
    const std::optional<std::string> spelling = LookUp(resolved, component);
    if (!spelling) return std::nullopt;
    resolved += *spelling;
    if (slash == std::string::npos) return resolved;
    resolved += '/';
    start = slash + 1;
  }
}

std::optional<std::string> ResolveDirectoryPart(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return path;
  // The '/' stays in the part that is resolved, so "/new" looks up "/" and not an empty path, and
  // the last component can be appended directly.
  const std::optional<std::string> directory = ResolvePath(path.substr(0, slash + 1));
  if (!directory) return std::nullopt;
  return *directory + path.substr(slash + 1);
}

}  // namespace host::dos
