#include "textview/FilterSpool.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/dos/UnlinkedTempFile.h"

namespace textview {

std::shared_ptr<TFilterSpool> TFilterSpool::Open() {
  const std::string directory = host::dos::TemporaryDirectory();
  host::dos::UniqueFd text = host::dos::OpenUnlinkedTempFile(directory);
  if (!text.Valid()) return nullptr;
  host::dos::UniqueFd numbers = host::dos::OpenUnlinkedTempFile(directory);
  if (!numbers.Valid()) return nullptr;
  return std::shared_ptr<TFilterSpool>(new TFilterSpool(std::move(text), std::move(numbers)));
}

TFilterSpool::TFilterSpool(host::dos::UniqueFd text, host::dos::UniqueFd numbers)
    : text_(std::move(text)), numbers_(std::move(numbers)) {}

void TFilterSpool::AddBytes(std::string_view bytes) { textBuffer_.append(bytes); }

void TFilterSpool::EndLine(std::uint64_t number) {
  textBuffer_.push_back('\n');
  char raw[sizeof number];
  std::memcpy(raw, &number, sizeof number);
  numberBuffer_.append(raw, sizeof raw);
}

bool TFilterSpool::WriteAt(int fd, std::uint64_t offset, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
    offset += static_cast<std::uint64_t>(n);
  }
  return true;
}

bool TFilterSpool::Flush() {
  const bool written = WriteAt(text_.Get(), size_, textBuffer_) &&
                       WriteAt(numbers_.Get(), lines_ * sizeof(std::uint64_t), numberBuffer_);
  if (written) {
    size_ += textBuffer_.size();
    lines_ += numberBuffer_.size() / sizeof(std::uint64_t);
  }
  textBuffer_.clear();
  numberBuffer_.clear();
  return written;
}

std::size_t TFilterSpool::ReadAt(std::uint64_t offset, std::span<char> into) const {
  if (offset >= size_) return 0;
  std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(into.size(), size_ - offset));
  std::size_t done = 0;
  while (done < wanted) {
    const ssize_t n = ::pread(text_.Get(), into.data() + done, wanted - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

std::uint64_t TFilterSpool::NumberOf(std::uint64_t n) const {
  std::uint64_t number = 0;
  if (n >= lines_ || ::pread(numbers_.Get(), &number, sizeof number, static_cast<off_t>(n * sizeof number)) !=
                         static_cast<ssize_t>(sizeof number))
    return n + 1;
  return number;
}

}  // namespace textview
