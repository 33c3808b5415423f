// Writing a whole byte string to a descriptor.
#pragma once

#include <cstddef>

namespace host {

// Writes all `length` bytes, retrying after signals and waiting while a non-blocking
// descriptor is full; stops when the descriptor fails. Async-signal-safe.
void WriteAll(int fd, const char* data, std::size_t length);

}  // namespace host
