// Byte-wise buffered reading of a File from its current position to its real end (also
// when its size reads as 0, as for many files under /proc).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "host/dos/File.h"

namespace host::dos {

class BufferedReader {
 public:
  // The file must outlive the reader.
  explicit BufferedReader(File& file, std::size_t bufferSize = 4096);
  // Reads through the caller's buffer, which must outlive the reader.
  BufferedReader(File& file, std::span<unsigned char> buffer);

  // The next byte (0..255), or -1 at the end of the file or after a read error.
  int Get() { return pos_ < end_ ? buffer_[pos_++] : GetAfterFill(); }
  // The next byte without consuming it, or -1 as Get.
  [[nodiscard]] int Peek() { return pos_ < end_ ? buffer_[pos_] : PeekAfterFill(); }

  // The bytes read ahead and not yet consumed, reading more when there are none; empty
  // at the end of the file or after a read error.
  [[nodiscard]] std::string_view Buffered() {
    if (pos_ == end_) Fill();
    return {reinterpret_cast<const char*>(buffer_.data()) + pos_, end_ - pos_};
  }
  // Consumes `count` bytes of Buffered().
  void Skip(std::size_t count) { pos_ += count; }

  // True when reading ended on an error that the critical-error hook let fail.
  [[nodiscard]] bool Failed() const { return failed_; }

  // How often the buffer was filled, and all that the last fill read (consumed or not).
  [[nodiscard]] std::uint64_t Fills() const { return fills_; }
  [[nodiscard]] std::string_view Block() const { return {reinterpret_cast<const char*>(buffer_.data()), end_}; }

 private:
  bool Fill();
  [[nodiscard]] int GetAfterFill();
  [[nodiscard]] int PeekAfterFill();

  File& file_;
  std::vector<unsigned char> owned_;
  std::span<unsigned char> buffer_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool atEnd_ = false;
  bool failed_ = false;
  std::uint64_t fills_ = 0;
};

}  // namespace host::dos
