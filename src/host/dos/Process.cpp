/*
 * Wraps two system queries so that callers get strings of their own instead of raw buffers or
 * pointers into the environment.
 */
#include "host/dos/Process.h"

#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace host::dos {

std::string ProgramPath() {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) return {};
    // readlink cuts a long path without an error, so a full buffer may hold only part of it: 256
    // of 256 bytes leads to another try with 512.
    if (static_cast<std::size_t>(n) < buffer.size()) return std::string(buffer.data(), static_cast<std::size_t>(n));
    buffer.resize(buffer.size() * 2);
  }
}

std::optional<std::string> GetEnv(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace host::dos
