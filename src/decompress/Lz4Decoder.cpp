/*
 * Decompresses LZ4 frames with liblz4's frame API. TStepDecoder::Read owns the input buffer and
 * the loop; it calls Decode, which passes one slice of input and output to the library and turns
 * the outcome into a TStep.
 */
#include <lz4frame.h>

#include <new>

#include "decompress/Decoders.h"
#include "decompress/StepDecoder.h"

namespace decompress {

namespace {

class TLz4Decoder final : public TStepDecoder {
 public:
  explicit TLz4Decoder(TByteInput& input) : TStepDecoder(input, Format::lz4) {
    if (LZ4F_isError(LZ4F_createDecompressionContext(&context_, LZ4F_VERSION))) throw std::bad_alloc();
  }
  ~TLz4Decoder() override { LZ4F_freeDecompressionContext(context_); }
  TLz4Decoder(const TLz4Decoder&) = delete;
  TLz4Decoder& operator=(const TLz4Decoder&) = delete;

 private:
  TStep Decode(std::span<const char> in, std::span<char> out, bool) override {
    std::size_t taken = in.size();
    std::size_t given = out.size();
    // taken and given go in as the sizes of the spans and come back as bytes used and written. A
    // result of 0 means the frame is complete; another value that is no error is a hint of the
    // input wanted next.
    const std::size_t result = LZ4F_decompress(context_, out.data(), &given, in.data(), &taken, nullptr);
    TStep step{taken, given, Status::more};
    if (LZ4F_isError(result)) step.status = Status::damaged;
    else if (result == 0) step.status = Status::memberEnd;
    return step;
  }
  // A frame that ended leaves the context ready for the next.
  void NextMember() override {}

  LZ4F_dctx* context_ = nullptr;
};

}  // namespace

std::unique_ptr<TDecoder> MakeLz4Decoder(TByteInput& input) { return std::make_unique<TLz4Decoder>(input); }

}  // namespace decompress
