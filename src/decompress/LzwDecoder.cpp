/*
 * Decompresses LZW data through libarchive, which fetches its own input instead of being fed. The
 * constructor opens the archive and steps to its one entry, Read draws decoded bytes from it, and
 * Supply is the callback that brings in compressed blocks meanwhile.
 */
#include <archive.h>
#include <archive_entry.h>

#include <memory>
#include <new>

#include "decompress/Decoders.h"

namespace decompress {

namespace {

constexpr std::size_t kInputBuffer = 64 * 1024;

// libarchive's compress filter over the raw format: the one data stream it gives.
class TLzwDecoder final : public TDecoder {
 public:
  explicit TLzwDecoder(TByteInput& input)
      : input_(input), buffer_(std::make_unique_for_overwrite<char[]>(kInputBuffer)), archive_(archive_read_new()) {
    if (!archive_) throw std::bad_alloc();
    archive_read_support_filter_compress(archive_);
    archive_read_support_format_raw(archive_);
    archive_entry* entry = nullptr;
    // Opening may already call Supply on this object, so input_ and buffer_ must be set by now.
    // The header has to be read before the data; if either call fails, ended_ keeps Read away from
    // the archive.
    damaged_ = archive_read_open(archive_, this, nullptr, &TLzwDecoder::Supply, nullptr) != ARCHIVE_OK ||
               archive_read_next_header(archive_, &entry) != ARCHIVE_OK;
    ended_ = damaged_;
  }
  ~TLzwDecoder() override { archive_read_free(archive_); }
  TLzwDecoder(const TLzwDecoder&) = delete;
  TLzwDecoder& operator=(const TLzwDecoder&) = delete;

  std::size_t Read(std::span<char> into) override {
    std::size_t given = 0;
    while (!ended_ && given < into.size()) {
      const la_ssize_t got = archive_read_data(archive_, into.data() + given, into.size() - given);
      if (got > 0) given += static_cast<std::size_t>(got);
      // 0 is the end of the data and a negative value an error; bytes decoded before either are
      // still returned.
      ended_ = got <= 0;
      damaged_ = got < 0;
    }
    return given;
  }
  bool Damaged() const override { return damaged_; }

 private:
  // The block stays in use until libarchive asks for the next, so one buffer can be refilled.
  // Returning 0 tells it that the input has ended.
  static la_ssize_t Supply(archive*, void* self, const void** block) {
    auto* decoder = static_cast<TLzwDecoder*>(self);
    *block = decoder->buffer_.get();
    return static_cast<la_ssize_t>(decoder->input_.Read({decoder->buffer_.get(), kInputBuffer}));
  }

  TByteInput& input_;
  std::unique_ptr<char[]> buffer_;
  archive* archive_;
  bool ended_ = false;
  bool damaged_ = false;
};

}  // namespace

std::unique_ptr<TDecoder> MakeLzwDecoder(TByteInput& input) { return std::make_unique<TLzwDecoder>(input); }

}  // namespace decompress
