/*
 * Inflates gzip data through zlib one step at a time, reporting the bytes taken and made and
 * whether the member goes on, ended or is damaged. One zlib stream serves all members, reset
 * between them.
 */
#include <zlib.h>

#include "decompress/Decoders.h"
#include "decompress/StepDecoder.h"

namespace decompress {

namespace {

// 15 is the largest deflate window, 32 KiB; the added 16 makes zlib expect a gzip header and check
// the trailer.
constexpr int kGzipWindowBits = 15 + 16;

class TGzipDecoder final : public TStepDecoder {
 public:
  explicit TGzipDecoder(TByteInput& input) : TStepDecoder(input, Format::gzip) {
    if (inflateInit2(&stream_, kGzipWindowBits) != Z_OK) throw std::bad_alloc();
  }
  ~TGzipDecoder() override { inflateEnd(&stream_); }
  TGzipDecoder(const TGzipDecoder&) = delete;
  TGzipDecoder& operator=(const TGzipDecoder&) = delete;

 private:
  TStep Decode(std::span<const char> in, std::span<char> out, bool) override {
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    stream_.avail_in = static_cast<uInt>(in.size());
    stream_.next_out = reinterpret_cast<Bytef*>(out.data());
    stream_.avail_out = static_cast<uInt>(out.size());
    const int result = inflate(&stream_, Z_NO_FLUSH);
    TStep step{in.size() - stream_.avail_in, out.size() - stream_.avail_out, Status::more};
    // Z_BUF_ERROR means only that this call could make no progress with the buffers it had, so it
    // counts as more to come, not as damage.
    if (result == Z_STREAM_END) step.status = Status::memberEnd;
    else if (result != Z_OK && result != Z_BUF_ERROR) step.status = Status::damaged;
    return step;
  }
  // Keeps the stream's memory and window setting, and expects a gzip header next.
  void NextMember() override { inflateReset(&stream_); }

  z_stream stream_{};
};

}  // namespace

std::unique_ptr<TDecoder> MakeGzipDecoder(TByteInput& input) { return std::make_unique<TGzipDecoder>(input); }

}  // namespace decompress
