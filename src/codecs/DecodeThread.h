// Decompression on a thread of its own. The first bytes of the input decide the format;
// data in none of them passes as it is. The text goes either into a pipe whose other end
// the caller reads as a stream (the thread waits while the pipe is full, so it runs only
// as far as the reader takes), or into a spool file, up to a cap, which the caller reads
// by position as it grows.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include "decompress/Decoder.h"
#include "decompress/Format.h"
#include "host/dos/UniqueFd.h"

namespace codecs {

using decompress::Format;
using decompress::TByteInput;
using decompress::TDecoder;

class TDecodeThread {
 public:
  // Reads the stream `input` into a pipe; `output` receives the pipe's reading end.
  // Nothing, with errno set, when no pipe can be made.
  static std::unique_ptr<TDecodeThread> ToPipe(int input, host::dos::UniqueFd& output);
  // Reads the file `input` with pread from its start into `spool`, at most `cap` bytes.
  static std::unique_ptr<TDecodeThread> ToSpool(int input, int spool, std::uint64_t cap);
  // Both descriptors must stay open until this is destroyed, which stops the thread and
  // waits for it.
  ~TDecodeThread();
  TDecodeThread(const TDecodeThread&) = delete;
  TDecodeThread& operator=(const TDecodeThread&) = delete;

  // Once the output has ended: the format found, and whether its data was damaged.
  Format Found() const { return found_.load(); }
  bool Damaged() const { return damaged_.load(); }

  // Into a spool: readable whenever it grew by a while and once the thread ended (read
  // it empty with TakeArrival).
  int ArrivalDescriptor() const { return arrival_.Get(); }
  void TakeArrival() const;
  // The bytes written to the spool so far; Ended() first, then Spooled(), gives the
  // whole text once it ended.
  std::uint64_t Spooled() const { return spooled_.load(std::memory_order_acquire); }
  bool Ended() const { return ended_.load(std::memory_order_acquire); }
  // It ended at the cap, or where writing failed (with its errno value; 0 for none).
  bool Capped() const { return capped_.load(); }
  int WriteError() const { return writeError_.load(); }

 private:
  TDecodeThread(int input, host::dos::UniqueFd pipe, int spool, std::uint64_t cap, host::dos::UniqueFd stop,
                host::dos::UniqueFd arrival);
  void Run();
  void DecodeToPipe(TByteInput& text);
  void DecodeToSpool(TByteInput& text);
  // Tells the spool's growth (on the writing thread, and at the end).
  void Signal();

  int input_;
  host::dos::UniqueFd pipe_;  // the thread's end, when it writes into a pipe
  int spool_;                 // else the spool file's
  std::uint64_t cap_;
  host::dos::UniqueFd stop_;     // an eventfd that ends the thread's waits
  host::dos::UniqueFd arrival_;  // an eventfd that tells the spool's growth
  std::uint64_t signalled_ = 0;  // the spool's size when last told (by the writing thread)
  std::atomic<Format> found_{Format::none};
  std::atomic<bool> damaged_{false};
  std::atomic<std::uint64_t> spooled_{0};
  std::atomic<bool> ended_{false};
  std::atomic<bool> capped_{false};
  std::atomic<int> writeError_{0};
  std::thread thread_;
};

}  // namespace codecs
