// Decompression on a thread of its own, into a pipe whose other end the caller reads as
// a stream: the thread waits while the pipe is full, so it runs only as far as the
// reader takes. The first bytes of the input decide the format; data in none of them
// passes as it is.
#pragma once

#include <atomic>
#include <memory>
#include <thread>

#include "decompress/Format.h"
#include "host/dos/UniqueFd.h"

namespace decompress {

class TDecodeThread {
 public:
  // Reads `input` (which must stay open until this is destroyed) on the thread, with
  // pread from its start when `positioned`, else as a stream. Nothing, with errno set,
  // when no pipe can be made; otherwise `output` receives the reading end.
  static std::unique_ptr<TDecodeThread> Start(int input, bool positioned, host::dos::UniqueFd& output);
  // Stops the thread and waits for it.
  ~TDecodeThread();
  TDecodeThread(const TDecodeThread&) = delete;
  TDecodeThread& operator=(const TDecodeThread&) = delete;

  // Once the output has ended: the format found, and whether its data was damaged.
  Format Found() const { return found_.load(); }
  bool Damaged() const { return damaged_.load(); }

 private:
  TDecodeThread(int input, bool positioned, host::dos::UniqueFd pipe, host::dos::UniqueFd stop);
  void Run();

  int input_;
  bool positioned_;
  host::dos::UniqueFd pipe_;  // the thread's end
  host::dos::UniqueFd stop_;    // an eventfd that ends the thread's waits
  std::atomic<Format> found_{Format::none};
  std::atomic<bool> damaged_{false};
  std::thread thread_;
};

}  // namespace decompress
