/*
 * Decompresses .xz and .lzma data with liblzma. Start sets up the decoder for the format, Decode
 * runs one lzma_code step for TStepDecoder::Read, and NextMember calls Start again because a
 * finished stream takes no more data.
 */
#include <lzma.h>

#include <new>

#include "decompress/Decoders.h"
#include "decompress/StepDecoder.h"

namespace decompress {

namespace {

class TXzDecoder final : public TStepDecoder {
 public:
  TXzDecoder(TByteInput& input, Format format) : TStepDecoder(input, format), format_(format) { Start(); }
  ~TXzDecoder() override { lzma_end(&stream_); }
  TXzDecoder(const TXzDecoder&) = delete;
  TXzDecoder& operator=(const TXzDecoder&) = delete;

 private:
  void Start() {
    // Without the flag for concatenated streams the decoder stops at the end of each, leaving the
    // next member to Read. Data that needs more than the memory limit fails later, in lzma_code,
    // and counts as damaged.
    const lzma_ret made = format_ == Format::xz ? lzma_stream_decoder(&stream_, kXzMemoryLimit, 0)
                                                : lzma_alone_decoder(&stream_, kXzMemoryLimit);
    if (made != LZMA_OK) throw std::bad_alloc();
  }
  TStep Decode(std::span<const char> in, std::span<char> out, bool last) override {
    stream_.next_in = reinterpret_cast<const std::uint8_t*>(in.data());
    stream_.avail_in = in.size();
    stream_.next_out = reinterpret_cast<std::uint8_t*>(out.data());
    stream_.avail_out = out.size();
    const lzma_ret result = lzma_code(&stream_, last ? LZMA_FINISH : LZMA_RUN);
    TStep step{in.size() - stream_.avail_in, out.size() - stream_.avail_out, Status::more};
    // LZMA_BUF_ERROR only says that no progress was possible; Read then fetches more input or, if
    // there is none, reports the damage itself.
    if (result == LZMA_STREAM_END) step.status = Status::memberEnd;
    else if (result != LZMA_OK && result != LZMA_BUF_ERROR) step.status = Status::damaged;
    return step;
  }
  void NextMember() override { Start(); }

  Format format_;
  lzma_stream stream_ = LZMA_STREAM_INIT;
};

}  // namespace

std::unique_ptr<TDecoder> MakeXzDecoder(TByteInput& input, Format format) {
  return std::make_unique<TXzDecoder>(input, format);
}

}  // namespace decompress
