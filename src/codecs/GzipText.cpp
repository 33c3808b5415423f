/*
 * Reads gzip text by offset, forwarding calls through the codec module's table to a handle the
 * module opened. The module gets its compressed bytes through a callback into the caller's
 * positioned input.
 */
#include "codecs/GzipText.h"

#include <new>

#include "codecs/Codecs.h"

namespace codecs {

namespace {

std::size_t ReadInputAt(void* input, std::uint64_t offset, char* into, std::size_t size) {
  return static_cast<decompress::TPositionedInput*>(input)->ReadAt(offset, {into, size});
}

}  // namespace

TGzipText::TGzipText(decompress::TPositionedInput& input) : table_(Table()), input_{&input, nullptr, ReadInputAt} {
  if (table_ == nullptr) return;
  gzip_ = table_->openGzip(&input_);
  // A null handle from a loaded module counts as memory running out. A null table is no error: it
  // leaves `gzip_` null, which is what the other methods test.
  if (gzip_ == nullptr) throw std::bad_alloc();
}

TGzipText::~TGzipText() {
  if (gzip_ != nullptr) table_->closeGzip(gzip_);
}

std::uint64_t TGzipText::Advance(std::uint64_t bytes) {
  return gzip_ ? static_cast<std::uint64_t>(Checked(table_->advanceGzip(gzip_, bytes))) : 0;
}

std::uint64_t TGzipText::Known() const { return gzip_ ? table_->gzipKnown(gzip_) : 0; }
bool TGzipText::Ended() const { return !gzip_ || table_->gzipEnded(gzip_) != 0; }
bool TGzipText::Damaged() const { return gzip_ && table_->gzipDamaged(gzip_) != 0; }

std::size_t TGzipText::ReadAt(std::uint64_t offset, std::span<char> into) {
  return gzip_ ? static_cast<std::size_t>(Checked(table_->readGzip(gzip_, offset, into.data(), into.size()))) : 0;
}

}  // namespace codecs
