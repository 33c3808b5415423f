/*
 * Opens directories, with critical errors going to the retry hook, and lists their names in sorted
 * order. The listing runs on a duplicate descriptor, which the directory stream owns and closes,
 * so the caller's own stays open.
 */
#include "host/dos/DirectoryNames.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "host/dos/RetryingCall.h"

namespace host::dos {
namespace {

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

bool IsDotOrDotDot(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

}  // namespace

UniqueFd OpenDirectory(const std::string& path) {
  return UniqueFd(CallRetrying(IoKind::Read, DeviceKind::Disk, [&] {
    return open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  }));
}

std::optional<std::vector<std::string>> ReadDirectoryNames(int dirFd) {
  const int ownFd = fcntl(dirFd, F_DUPFD_CLOEXEC, 0);
  if (ownFd < 0) return std::nullopt;
  DirHandle dir(fdopendir(ownFd));
  if (!dir) {
    // fdopendir takes over the descriptor only when it succeeds; after a failure it must be closed
    // here or it leaks.
    close(ownFd);
    return std::nullopt;
  }
  rewinddir(dir.get());  // the duplicate shares its position with dirFd
  std::vector<std::string> names;
  // readdir returns null both at the end and on an error; only an errno that was cleared
  // beforehand tells them apart.
  errno = 0;
  while (const dirent* entry = readdir(dir.get())) {
    if (!IsDotOrDotDot(entry->d_name)) names.emplace_back(entry->d_name);
  }
  if (errno != 0) return std::nullopt;
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace host::dos
