/*
 * Refills the buffer from the file once the inline readers in the header have used it up. The
 * first read that brings no bytes ends the reader for good: later fills return at once without
 * touching the file.
 */
#include "host/dos/BufferedReader.h"

namespace host::dos {

// A size of 0 becomes 1, because a read of zero bytes would look like the end of the file.
BufferedReader::BufferedReader(File& file, std::size_t bufferSize)
    : file_(file), owned_(bufferSize == 0 ? 1 : bufferSize), buffer_(owned_) {}

BufferedReader::BufferedReader(File& file, std::span<unsigned char> buffer) : file_(file), buffer_(buffer) {}

int BufferedReader::GetAfterFill() { return Fill() ? buffer_[pos_++] : -1; }

int BufferedReader::PeekAfterFill() { return Fill() ? buffer_[pos_] : -1; }

bool BufferedReader::Fill() {
  if (atEnd_) return false;
  const std::int64_t n = file_.Read(buffer_.data(), buffer_.size());
  if (n <= 0) {
    atEnd_ = true;
    failed_ = n < 0;
    return false;
  }
  pos_ = 0;
  end_ = static_cast<std::size_t>(n);
  ++fills_;
  return true;
}

}  // namespace host::dos
