/*
 * Decompresses bzip2 data through libbz2 one step at a time, reporting for each step the bytes
 * taken, the bytes made and whether the member ended or is damaged. The library's state carries
 * over between steps, while the input and output spans are set anew each time.
 */
#include <bzlib.h>

#include <new>

#include "decompress/Decoders.h"
#include "decompress/StepDecoder.h"

namespace decompress {

namespace {

class TBzip2Decoder final : public TStepDecoder {
 public:
  explicit TBzip2Decoder(TByteInput& input) : TStepDecoder(input, Format::bzip2) { Start(); }
  ~TBzip2Decoder() override { BZ2_bzDecompressEnd(&stream_); }
  TBzip2Decoder(const TBzip2Decoder&) = delete;
  TBzip2Decoder& operator=(const TBzip2Decoder&) = delete;

 private:
  void Start() {
    stream_ = {};
    if (BZ2_bzDecompressInit(&stream_, 0, 0) != BZ_OK) throw std::bad_alloc();
  }
  TStep Decode(std::span<const char> in, std::span<char> out, bool) override {
    stream_.next_in = const_cast<char*>(in.data());
    stream_.avail_in = static_cast<unsigned>(in.size());
    stream_.next_out = out.data();
    stream_.avail_out = static_cast<unsigned>(out.size());
    const int result = BZ2_bzDecompress(&stream_);
    // The library counts both sizes down: of 100 input bytes with 30 left over, 70 were taken.
    TStep step{in.size() - stream_.avail_in, out.size() - stream_.avail_out, Status::more};
    if (result == BZ_STREAM_END) step.status = Status::memberEnd;
    else if (result != BZ_OK) step.status = Status::damaged;
    return step;
  }
  void NextMember() override {
    // libbz2 has no call that resets a stream, so the old state is freed and a new one made.
    // Freeing must come first, because Start clears the pointer to it.
    BZ2_bzDecompressEnd(&stream_);
    Start();
  }

  bz_stream stream_{};
};

}  // namespace

std::unique_ptr<TDecoder> MakeBzip2Decoder(TByteInput& input) { return std::make_unique<TBzip2Decoder>(input); }

}  // namespace decompress
