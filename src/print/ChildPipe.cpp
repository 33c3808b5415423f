/*
 * Opens /dev/null first and then the pipe; a failed step leaves its descriptors invalid, so
 * callers check Valid() before using them.
 */
#include "print/ChildPipe.h"

#include <fcntl.h>
#include <unistd.h>

#include "host/pty/ChildProcess.h"

namespace print {

TChildPipe MakeChildPipe() {
  using host::dos::UniqueFd;
  using host::pty::AboveStandardStreams;
  TChildPipe pipe;
  pipe.nowhere = AboveStandardStreams(UniqueFd(open("/dev/null", O_RDWR | O_CLOEXEC)));
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) < 0) return pipe;
  pipe.read = AboveStandardStreams(UniqueFd(fds[0]));
  pipe.write = AboveStandardStreams(UniqueFd(fds[1]));
  return pipe;
}

}  // namespace print
