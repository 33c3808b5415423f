// Reading and writing a file by position, the whole count unless it fails or ends, through
// interrupted calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace host::dos {

// Reads up to into.size() bytes at `offset`; fewer at the end or on an error.
std::size_t ReadFullyAt(int fd, std::uint64_t offset, std::span<char> into);
// Writes all of `bytes` at `offset`; false when that failed (errno set).
bool WriteFullyAt(int fd, std::uint64_t offset, std::string_view bytes);

}  // namespace host::dos
