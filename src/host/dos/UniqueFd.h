// Owns a file descriptor and closes it.
#pragma once

#include <utility>

namespace host::dos {

// A descriptor has one owner: copying is deleted and a move leaves -1 behind, which the destructor
// skips. Get() only lends the number, so its caller must not close it.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd();

  [[nodiscard]] int Get() const { return fd_; }
  [[nodiscard]] bool Valid() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace host::dos
