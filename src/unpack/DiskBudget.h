// What unpacking may still write before the disk holding the run's directory falls below
// its floor: 5 % of the disk or 1 GiB, whichever is larger.
#pragma once

#include <cstdint>

namespace unpack {

class TDiskBudget {
 public:
  static constexpr std::uint64_t kFloorBytes = std::uint64_t{1} << 30;
  static constexpr std::uint64_t kFloorPercent = 5;

  // directoryFd: a directory on the disk, held open by the caller.
  explicit TDiskBudget(int directoryFd) : fd_(directoryFd) {}

  // Takes bytes from what is left; false, taking nothing, when writing them would bring
  // the disk below its floor. The disk's free space is asked again now and then, so that
  // what others write meanwhile counts too.
  [[nodiscard]] bool Take(std::uint64_t bytes);

 private:
  void Refresh();

  int fd_;
  bool known_ = false;
  std::uint64_t left_ = 0;
  std::uint64_t sinceRefresh_ = 0;
};

}  // namespace unpack
