/*
 * Tries O_TMPFILE first, which gives the file no name at all, and creates and unlinks a named file
 * only when errno suggests that the flag is not supported. Other errors, such as a missing
 * directory, go straight to the caller.
 */
#include "host/dos/UnlinkedTempFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace host::dos {

std::string TemporaryDirectory() {
  const char* tmpdir = std::getenv("TMPDIR");
  return tmpdir && *tmpdir ? tmpdir : "/tmp";
}

namespace {

UniqueFd MadeAndUnlinked(const std::string& directory) {
  std::string pattern = directory + "/velutix-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  // mkostemp writes the chosen name into its argument, so it needs a writable, terminated copy.
  name.push_back('\0');
  UniqueFd fd(mkostemp(name.data(), O_CLOEXEC));
  if (fd.Valid() && unlink(name.data()) != 0) {
    // Closing the descriptor may change errno, so the value from unlink is kept across it.
    const int error = errno;
    fd = UniqueFd();
    errno = error;
  }
  return fd;
}

}  // namespace

UniqueFd OpenUnlinkedTempFile(const std::string& directory) {
  UniqueFd fd(open(directory.c_str(), O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, 0600));
  if (fd.Valid()) return fd;
  // File systems and kernels without O_TMPFILE answer one of these.
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return fd;
  return MadeAndUnlinked(directory);
}

}  // namespace host::dos
