/*
 * Follows a name with two watches on one non-blocking inotify descriptor: one on the file itself,
 * one on its directory for names that appear. Take empties the queue and tells whether anything
 * mattered. NamesOtherThan then compares the name with the caller's open file, and Rewatch moves
 * the file watch to the file now there.
 */
#include "host/watch/FileWatch.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/dos/Directories.h"

namespace host::watch {
namespace {

// What happens to the file itself: written or cut, its attributes or links changed
// (deleted), moved away.
constexpr std::uint32_t kFileEvents = IN_MODIFY | IN_ATTRIB | IN_MOVE_SELF | IN_DELETE_SELF;
// Names that come into the directory.
constexpr std::uint32_t kNameEvents = IN_CREATE | IN_MOVED_TO | IN_ONLYDIR;

}  // namespace

std::optional<FileWatch> FileWatch::Open(const std::string& path) {
  dos::UniqueFd inotify(inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
  if (!inotify.Valid()) return std::nullopt;
  const std::string absolute = dos::AbsolutePath(path);
  const std::size_t slash = absolute.rfind('/');
  FileWatch watch(std::move(inotify), absolute, absolute.substr(slash + 1));
  // For "/a" the slash is at 0 and the part before it would be empty, so the root is named
  // explicitly.
  const std::string directory = slash == 0 ? "/" : absolute.substr(0, slash);
  // The directory is watched first: a file created between the two calls is then still reported by
  // its name.
  watch.directoryWatch_ = inotify_add_watch(watch.inotify_.Get(), directory.c_str(), kNameEvents);
  if (watch.directoryWatch_ < 0) return std::nullopt;
  // A name without a file is watched for the file that comes.
  watch.fileWatch_ = inotify_add_watch(watch.inotify_.Get(), absolute.c_str(), kFileEvents);
  if (watch.fileWatch_ < 0 && errno != ENOENT) return std::nullopt;
  return watch;
}

FileWatch::FileWatch(dos::UniqueFd inotify, std::string path, std::string name)
    : inotify_(std::move(inotify)), path_(std::move(path)), name_(std::move(name)) {}

bool FileWatch::Take() {
  bool concerned = false;
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    const ssize_t got = read(inotify_.Get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    // An empty queue makes the read fail, which is the normal way out.
    if (got <= 0) return concerned;
    for (ssize_t at = 0; at < got;) {
      inotify_event event;
      std::memcpy(&event, buffer + at, sizeof event);
      const char* name = buffer + at + sizeof event;
      // An overflowed queue may have dropped any event.
      concerned = concerned || event.wd == fileWatch_ || event.mask & IN_Q_OVERFLOW ||
                  (event.wd == directoryWatch_ && event.len > 0 && name_ == name);
      // The length counts the zero padding after the name, so this lands on the next event.
      at += static_cast<ssize_t>(sizeof event + event.len);
    }
  }
}

bool FileWatch::NamesOtherThan(int fd) const {
  struct stat named {}, open {};
  if (stat(path_.c_str(), &named) != 0 || fstat(fd, &open) != 0) return false;
  return named.st_dev != open.st_dev || named.st_ino != open.st_ino;
}

void FileWatch::Rewatch() {
  const int now = inotify_add_watch(inotify_.Get(), path_.c_str(), kFileEvents);
  // For an unchanged file inotify returns the descriptor it already had, and removing that would
  // end the watch just renewed. If the name has no file, the old watch goes and -1 remains.
  if (fileWatch_ >= 0 && fileWatch_ != now) inotify_rm_watch(inotify_.Get(), fileWatch_);
  fileWatch_ = now;
}

}  // namespace host::watch
