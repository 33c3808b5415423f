// Blocks of a file read ahead on a thread of its own while the caller scans the ones
// before, so that the copies out of the page cache and the scanning overlap. The thread
// makes plain reads only and stops at the first that fails or comes short; the caller
// reads whatever it does not get here itself, so that a read error is met (and asked
// about) on the caller's thread.
#pragma once

#include <array>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>

namespace textview {

class TReadAhead {
 public:
  static constexpr std::size_t kBlock = 128 * 1024;
  static constexpr std::size_t kBlocks = 8;

  // Reads descriptor fd from `from` up to `to`.
  TReadAhead(int fd, std::uint64_t from, std::uint64_t to);
  ~TReadAhead();
  TReadAhead(const TReadAhead&) = delete;
  TReadAhead& operator=(const TReadAhead&) = delete;

  // The bytes read ahead from `offset` on (to the end of their block), valid until the
  // next call; nothing when they were not read here (read them directly). Offsets must
  // not go back.
  std::string_view Take(std::uint64_t offset);

 private:
  struct TSlot {
    std::unique_ptr<char[]> data = std::make_unique_for_overwrite<char[]>(kBlock);
    std::uint64_t offset = 0, end = 0;
    bool filled = false;
  };

  void Read(int fd, std::uint64_t from, std::uint64_t to);
  // Gives the oldest block back to the thread.
  void Release();

  std::array<TSlot, kBlocks> slots_;
  std::size_t oldest_ = 0;  // the slot the caller takes next
  bool done_ = false;       // the thread has read all it will
  bool stop_ = false;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::thread thread_;  // last: started once the rest is in place
};

}  // namespace textview
