// Writes blocks into a spool file in order on a thread of its own, so that whoever makes
// them goes on meanwhile: at most a few blocks wait, and nothing is written past a cap.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace codecs {

class TSpoolWriter {
 public:
  // The size of each block handed over.
  static constexpr std::size_t kBlock = 1024 * 1024;

  // `written` is told the spool's size after each block, on the writing thread.
  TSpoolWriter(int spool, std::uint64_t cap, std::function<void(std::uint64_t)> written);
  // Writes what waits, then ends the thread.
  ~TSpoolWriter();
  TSpoolWriter(const TSpoolWriter&) = delete;
  TSpoolWriter& operator=(const TSpoolWriter&) = delete;

  // A block of kBlock bytes to fill, once one is free; none after writing stopped.
  std::unique_ptr<char[]> Free();
  // Hands the block filled with `size` bytes over for writing.
  void Put(std::unique_ptr<char[]> block, std::size_t size);
  // Writes what waits and ends the thread; then the results below hold.
  void Finish();

  // Writing stopped at the cap, or where it failed (its errno value; 0 for none).
  bool Capped() const { return capped_; }
  int Error() const { return error_; }

 private:
  struct TFilled {
    std::unique_ptr<char[]> block;
    std::size_t size = 0;
  };
  void Run();
  // Writes one block; false when writing stops.
  bool Write(const TFilled& filled);

  int spool_;
  std::uint64_t cap_;
  std::function<void(std::uint64_t)> written_;
  std::uint64_t size_ = 0;
  bool capped_ = false;
  int error_ = 0;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::unique_ptr<char[]>> free_;
  std::deque<TFilled> filled_;
  bool finishing_ = false;
  bool stopped_ = false;  // at the cap or an error
  std::thread thread_;
};

}  // namespace codecs
