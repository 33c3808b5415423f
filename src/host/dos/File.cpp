/*
 * Opens regular files only and reads them at explicit offsets. Opening resolves the path, checks
 * the file type, opens, and checks the type again on the descriptor. Read keeps its place in
 * position_ and goes through ReadAt, which leaves that place alone, so the two can be mixed
 * freely.
 */
#include "host/dos/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/dos/PathResolution.h"
#include "host/dos/RetryingCall.h"

namespace host::dos {
namespace {

// 0 for a regular file, otherwise the errno value that refuses it.
int RefusalFor(const struct stat& info) {
  if (S_ISREG(info.st_mode)) return 0;
  return S_ISDIR(info.st_mode) ? EISDIR : ENODEV;
}

// Refuses what is known not to be a regular file before it is opened, so no device
// is opened at all; the check after opening decides.
int RefusalBeforeOpen(const std::string& path) {
  struct stat info {};
  // When stat fails nothing is refused here: the open that follows meets the error itself and
  // reports it, with a retry if it is critical.
  return stat(path.c_str(), &info) == 0 ? RefusalFor(info) : 0;
}

// The path may name something else by the time it is opened, so this asks the descriptor; a
// failing fstat refuses the file too.
int RefusalAfterOpen(int fd) {
  struct stat info {};
  return fstat(fd, &info) == 0 ? RefusalFor(info) : errno;
}

std::optional<File> Fail(int* error, int errnoValue) {
  if (error != nullptr) *error = errnoValue;
  return std::nullopt;
}

}  // namespace

std::optional<File> File::OpenRead(const std::string& path, int* error) {
  const std::optional<std::string> resolved = ResolvePath(path);
  if (!resolved) return Fail(error, ENOENT);
  if (const int refusal = RefusalBeforeOpen(*resolved)) return Fail(error, refusal);
  UniqueFd fd(CallRetrying(IoKind::Read, DeviceKind::Disk, [&] {
    // O_NONBLOCK keeps the open from waiting on a FIFO that took the file's place after the first
    // check, and O_NOCTTY keeps a terminal from becoming the controlling one.
    return open(resolved->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  }));
  if (!fd.Valid()) return Fail(error, errno);
  if (const int refusal = RefusalAfterOpen(fd.Get())) return Fail(error, refusal);
  return File(std::move(fd));
}

std::int64_t File::Size() const {
  struct stat info {};
  return fstat(fd_.Get(), &info) == 0 ? static_cast<std::int64_t>(info.st_size) : -1;
}

std::int64_t File::ReadAt(std::int64_t offset, void* buffer, std::size_t count) {
  auto* bytes = static_cast<unsigned char*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = CallRetrying(IoKind::Read, DeviceKind::Disk, [&] {
      return pread(fd_.Get(), bytes + done, count - done,
                   static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
    });
    // Bytes already read are not lost to a later error: if 1000 of 4096 arrive before it, the
    // result is 1000, and -1 comes only when a call fails with nothing read.
    if (n < 0) return done > 0 ? static_cast<std::int64_t>(done) : -1;
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<std::int64_t>(done);
}

std::int64_t File::Read(void* buffer, std::size_t count) {
  const std::int64_t n = ReadAt(position_, buffer, count);
  // The position stays put after an error, so the next Read tries the same place again.
  if (n > 0) position_ += n;
  return n;
}

}  // namespace host::dos
