// A file opened for reading. Opening never blocks and accepts regular files only; data
// is read with pread, never mapped, so a file that shrinks gives short reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "host/dos/UniqueFd.h"

namespace host::dos {

class File {
 public:
  // Resolves path case-insensitively and opens it read-only. A missing file, a
  // directory, FIFO, device or socket fails; *error (if given) receives the errno value
  // (EISDIR for a directory, ENODEV for any other file that is not regular). Critical
  // errors (EIO, ENOMEDIUM) go to the critical-error hook and are retried while it asks.
  [[nodiscard]] static std::optional<File> OpenRead(const std::string& path, int* error = nullptr);

  File(File&&) noexcept = default;
  File& operator=(File&&) noexcept = default;

  // The current size in bytes, -1 when it cannot be read.
  [[nodiscard]] std::int64_t Size() const;

  // Reads up to count bytes from offset; fewer only at the end of the file. Returns the
  // number read, or -1 on an error (errno is set) once the critical-error hook has
  // answered "fail".
  [[nodiscard]] std::int64_t ReadAt(std::int64_t offset, void* buffer, std::size_t count);

  // Reads from the current position and advances it by what was read.
  [[nodiscard]] std::int64_t Read(void* buffer, std::size_t count);

  [[nodiscard]] std::int64_t Position() const { return position_; }
  void Seek(std::int64_t position) { position_ = position; }
  [[nodiscard]] int Descriptor() const { return fd_.Get(); }
  // The same file opened again, under its descriptor wherever its name went: a reader of
  // its own position and life.
  [[nodiscard]] std::optional<File> Reopened() const { return OpenRead("/proc/self/fd/" + std::to_string(Descriptor())); }

 private:
  explicit File(UniqueFd fd) : fd_(std::move(fd)) {}

  UniqueFd fd_;
  std::int64_t position_ = 0;
};

}  // namespace host::dos
