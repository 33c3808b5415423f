/*
 * Spends an allowance that Refresh measures from the disk's free space; Take measures again once
 * 64 MiB were granted or a request exceeds what is left.
 */
#include "unpack/DiskBudget.h"

#include <sys/statvfs.h>

#include <algorithm>

namespace unpack {
namespace {

// Written between two looks at the disk's free space.
constexpr std::uint64_t kRefreshBytes = std::uint64_t{64} << 20;

}  // namespace

bool TDiskBudget::Take(std::uint64_t bytes) {
  if (!known_ || sinceRefresh_ >= kRefreshBytes || bytes > left_) Refresh();
  if (bytes > left_) return false;
  left_ -= bytes;
  sinceRefresh_ += bytes;
  return true;
}

void TDiskBudget::Refresh() {
  known_ = true;
  sinceRefresh_ = 0;
  struct statvfs disk {};
  if (fstatvfs(fd_, &disk) != 0) {
    // A failed query leaves nothing to spend, so Take refuses.
    left_ = 0;
    return;
  }
  const auto block = static_cast<unsigned __int128>(disk.f_frsize);
  const unsigned __int128 available = block * disk.f_bavail;
  // With 8 GiB available on a 100 GiB disk, the floor is 5 GiB and 3 GiB remain.
  const unsigned __int128 floor = std::max<unsigned __int128>(block * disk.f_blocks * kFloorPercent / 100, kFloorBytes);
  left_ = available > floor ? static_cast<std::uint64_t>(std::min<unsigned __int128>(available - floor, UINT64_MAX)) : 0;
}

}  // namespace unpack
