// A file watched under its name with inotify, the way tail -F follows a log: the
// descriptor turns readable when the file is written, cut or goes, and when its name is
// given to another file (a log rotated). Nothing wakes while none of that happens; the
// directory is watched only for names that come and go.
#pragma once

#include <optional>
#include <string>

#include "host/dos/UniqueFd.h"

namespace host::watch {

class FileWatch {
 public:
  // Watches the file under `path` (relative to the current directory, or absolute), or
  // the name for a file to come; nothing, with errno set, when inotify cannot watch the
  // file or its directory.
  [[nodiscard]] static std::optional<FileWatch> Open(const std::string& path);

  // Readable while events wait; for the event loop.
  [[nodiscard]] int Descriptor() const { return inotify_.Get(); }
  // The watched name, absolute.
  [[nodiscard]] const std::string& Path() const { return path_; }

  // Takes the events that came, without waiting; true when one concerned the file or
  // its name.
  [[nodiscard]] bool Take();
  // Whether the name now names another file than the one open as `fd` (false while the
  // name names none).
  [[nodiscard]] bool NamesOtherThan(int fd) const;
  // Watches the file now under the name in place of the one before, once that has been
  // taken in its place.
  void Rewatch();

 private:
  FileWatch(dos::UniqueFd inotify, std::string path, std::string name);

  dos::UniqueFd inotify_;
  std::string path_;
  std::string name_;  // the last component of path_
  int directoryWatch_ = -1;
  int fileWatch_ = -1;
};

}  // namespace host::watch
