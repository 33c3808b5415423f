// Writing to a device or file descriptor with the critical-error hook.
#pragma once

#include <string_view>

#include "host/dos/CriticalError.h"

namespace host::dos {

// Writes all of data to fd. EINTR is retried; while the descriptor is non-blocking
// and full, it waits until it can be written. A critical error (CriticalError.h) goes
// to the hook and the write is repeated while it asks. True only when every byte was
// written; on failure errno holds the error.
[[nodiscard]] bool WriteAll(int fd, std::string_view data, DeviceKind device);

}  // namespace host::dos
