/*
 * Lifts the soft descriptor limit and tells, by duplicating standard error for a moment, how close
 * the process is to it.
 */
#include "host/dos/Descriptors.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace host::dos {

void RaiseDescriptorLimit() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == limit.rlim_max) return;
  limit.rlim_cur = limit.rlim_max;
  ::setrlimit(RLIMIT_NOFILE, &limit);
}

bool DescriptorsRunningOut(int reserve) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return false;
  const int lowestFree = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  if (lowestFree < 0) return true;
  ::close(lowestFree);
  // With a limit of 1024 and a reserve of 24, a lowest free number of 1000 already counts as
  // running out.
  return static_cast<rlim_t>(lowestFree) + static_cast<rlim_t>(reserve) >= limit.rlim_cur;
}

}  // namespace host::dos
