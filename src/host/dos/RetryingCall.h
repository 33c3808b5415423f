// Repeats a system call that fails with EINTR, or with a critical error while the
// critical-error hook asks for a retry.
#pragma once

#include <cerrno>

#include "host/dos/CriticalError.h"

namespace host::dos {

template <typename Call>
[[nodiscard]] auto CallRetrying(IoKind io, DeviceKind device, Call call) {
  for (;;) {
    const auto result = call();
    if (result >= 0) return result;
    if (errno != EINTR && !ShouldRetry(errno, io, device)) return result;
  }
}

}  // namespace host::dos
