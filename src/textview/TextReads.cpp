/*
 * Reads stretches of a text source and answers repeated requests from memory. One mapping holds
 * the block and, behind it, the near bytes; nearOffset_ and nearSize_ say which stretch of the
 * text those are. Near refills them on a miss, while Held only looks. Nothing here notices a
 * changed source, so Forget must come before the next read of a changed text.
 */
#include "textview/TextReads.h"

#include <sys/mman.h>

#include <algorithm>
#include <new>
#include <utility>

namespace textview {

TOffHeapBytes::TOffHeapBytes(std::size_t size) : size_(size) {
  void* pages = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pages == MAP_FAILED) throw std::bad_alloc();
  data_ = static_cast<char*>(pages);
}

TOffHeapBytes::~TOffHeapBytes() { munmap(data_, size_); }

TTextReads::TTextReads(TTextSource& source) : source_(source), pages_(kBlockBytes + kNearBytes) {}

std::size_t TTextReads::Read(std::uint64_t offset, std::span<char> into) {
  std::size_t done = 0;
  while (done < into.size()) {
    // The source may hand over less than asked, so reading repeats until the span is full or
    // nothing more comes.
    const std::size_t got = source_.ReadAt(offset + done, into.subspan(done));
    if (got == 0) break;
    done += got;
  }
  return done;
}

std::string_view TTextReads::Near(std::uint64_t offset, std::size_t count) {
  count = std::min(count, kNearBytes);
  char* const near = pages_.data() + kBlockBytes;
  if (offset < nearOffset_ || offset + count > nearOffset_ + nearSize_) {
    nearOffset_ = offset;
    // A miss for 100 bytes at 5000 reads up to 21384, so a request at 6000 is then a hit.
    nearSize_ = Read(offset, {near, std::max(count, kNearFill)});
  }
  const auto from = static_cast<std::size_t>(offset - nearOffset_);
  return from < nearSize_ ? std::string_view(near + from, std::min(count, nearSize_ - from)) : std::string_view();
}

std::string_view TTextReads::Held(std::uint64_t offset) const {
  if (offset < nearOffset_ || offset >= nearOffset_ + nearSize_) return {};
  const auto from = static_cast<std::size_t>(offset - nearOffset_);
  return {pages_.data() + kBlockBytes + from, nearSize_ - from};
}

const std::string* TTextReads::KeptLine(std::uint64_t start) const {
  const auto found = kept_.find(start);
  return found == kept_.end() ? nullptr : &found->second;
}

const std::string& TTextReads::Keep(std::uint64_t start, std::string line) {
  // Clearing comes before the insertion, so the reference returned outlives it; references from
  // earlier calls do not.
  if (keptBytes_ > kKeptBytes) ForgetKeptLines();
  keptBytes_ += line.size() + kKeptLineCost;
  return kept_.emplace(start, std::move(line)).first->second;
}

void TTextReads::ForgetKeptLines() {
  kept_.clear();
  keptBytes_ = 0;
}

void TTextReads::Forget() {
  nearSize_ = 0;
  ForgetKeptLines();
}

}  // namespace textview
