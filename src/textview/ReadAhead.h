// Blocks of a file read ahead on threads of their own while the caller scans the ones
// before, so that the copies out of the page cache and the scanning overlap. Each reader
// thread fills every kReaders-th block; one copy out of the page cache is about as fast
// as the scan, so two keep ahead of it. A thread makes plain reads only and stops at the
// first that fails or comes short; the caller reads whatever it does not get here
// itself, so that a read error is met (and asked about) on the caller's thread.
//
// A block is handed over every few microseconds, sooner than a sleeping thread wakes:
// each side spins a moment before it sleeps, and is woken only when it sleeps.
#pragma once

#include <array>
#include <atomic>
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
  static constexpr std::size_t kReaders = 2;
  // Reader r fills the slots r, r + kReaders, ...
  static constexpr std::size_t kBlocks = 4 * kReaders;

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
    std::uint64_t offset = 0, end = 0;  // written by the reader while the slot is empty
    std::atomic<bool> filled = false;
  };
  struct TReader {
    std::atomic<bool> done = false;  // has read all it will
    std::thread thread;
  };

  void Read(std::size_t reader, int fd, std::uint64_t from, std::uint64_t to);
  // Waits until ready() holds.
  template <class Ready>
  void Await(Ready ready);
  // Wakes whoever sleeps in Await, after a change it may be waiting for.
  void Changed();
  // Gives the oldest block back to its reader.
  void Release();
  void StopReaders();

  std::array<TSlot, kBlocks> slots_;
  std::size_t oldest_ = 0;  // the slot the caller takes next
  std::atomic<bool> stop_ = false;
  std::atomic<int> sleepers_ = 0;
  std::mutex mutex_;  // for sleeping only
  std::condition_variable changed_;
  std::array<TReader, kReaders> readers_;  // last: started once the rest is in place
};

}  // namespace textview
