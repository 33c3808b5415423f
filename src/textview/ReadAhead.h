// Blocks of a file read ahead on threads of their own while the caller scans the ones
// before, so that the copies out of the page cache and the scanning overlap. Each reader
// thread fills every kReaders-th block; one copy out of the page cache is about as fast
// as the scan, so two keep ahead of it. A thread makes plain reads only and stops at the
// first that fails or comes short; the caller reads whatever it does not get here
// itself, so that a read error is met (and asked about) on the caller's thread.
//
// No side spins: one that finds the ring empty (or full) sleeps until the others have
// filled (or emptied) a batch of blocks, so that a wake-up costs a batch, not a block.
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
  static constexpr std::size_t kReaders = 2;
  // Reader r fills the slots r, r + kReaders, ...
  static constexpr std::size_t kBlocks = 8 * kReaders;
  // A side that sleeps waits for half the ring: the other still has the other half to go
  // on with while it wakes.
  static constexpr std::size_t kBatch = kBlocks / 2;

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
    std::uint64_t offset = 0, end = 0;  // written by its reader while the slot is empty
    bool filled = false;
  };
  struct TReader {
    bool done = false;        // has read all it will
    bool waits = false;       // for the caller to take blocks up to...
    std::uint64_t until = 0;  // ...this one
    std::thread thread;
  };

  void Read(std::size_t reader, int fd, std::uint64_t from, std::uint64_t to);
  // Waits until the slot of the reader's block is empty; false when the reader is to stop.
  bool AwaitRoom(std::size_t reader, std::uint64_t block);
  // Hands a block read, or the end of a reader's reading, to the caller.
  void Filled(TSlot& slot);
  void Finished(std::size_t reader);
  bool CallerMayGoOn() const;
  // Waits until the oldest block is there or will not come; whether it is there.
  bool AwaitOldest();
  // Gives the oldest block back to its reader.
  void Release();
  void StopReaders();

  std::array<TSlot, kBlocks> slots_;
  std::mutex mutex_;           // for all that follows but the threads
  std::uint64_t oldest_ = 0;   // the block the caller takes next
  std::size_t filled_ = 0;     // slots that hold a block
  bool stop_ = false;
  bool callerWaits_ = false;
  std::condition_variable blockCame_, roomMade_;
  std::array<TReader, kReaders> readers_;  // last: started once the rest is in place
};

}  // namespace textview
