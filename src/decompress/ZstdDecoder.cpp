/*
 * Decompresses Zstandard frames with libzstd's streaming API. The constructor prepares one context
 * for the decoder's lifetime, and TStepDecoder::Read drives Decode, which reports how far both
 * buffers advanced.
 */
#include <zstd.h>

#include <new>

#include "decompress/Decoders.h"
#include "decompress/StepDecoder.h"

namespace decompress {

namespace {

class TZstdDecoder final : public TStepDecoder {
 public:
  explicit TZstdDecoder(TByteInput& input) : TStepDecoder(input, Format::zstd), context_(ZSTD_createDCtx()) {
    if (!context_) throw std::bad_alloc();
    // Bounds the memory a frame can demand: one that declares a larger window makes
    // ZSTD_decompressStream fail and so counts as damaged. The setting holds for later frames too.
    ZSTD_DCtx_setParameter(context_, ZSTD_d_windowLogMax, kZstdWindowLogMax);
  }
  ~TZstdDecoder() override { ZSTD_freeDCtx(context_); }
  TZstdDecoder(const TZstdDecoder&) = delete;
  TZstdDecoder& operator=(const TZstdDecoder&) = delete;

 private:
  TStep Decode(std::span<const char> in, std::span<char> out, bool) override {
    ZSTD_inBuffer from{in.data(), in.size(), 0};
    ZSTD_outBuffer to{out.data(), out.size(), 0};
    // The library moves both pos fields on from 0, so they are the bytes used and written. A
    // result of 0 means the frame is decoded and its output fully flushed.
    const std::size_t result = ZSTD_decompressStream(context_, &to, &from);
    TStep step{from.pos, to.pos, Status::more};
    if (ZSTD_isError(result)) step.status = Status::damaged;
    else if (result == 0) step.status = Status::memberEnd;
    return step;
  }
  // A frame that ended leaves the context ready for the next.
  void NextMember() override {}

  ZSTD_DCtx* context_;
};

}  // namespace

std::unique_ptr<TDecoder> MakeZstdDecoder(TByteInput& input) { return std::make_unique<TZstdDecoder>(input); }

}  // namespace decompress
