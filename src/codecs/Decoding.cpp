/*
 * Presents a decoder inside the module as an ordinary TDecoder. Reads go out through the table's
 * decode, and the module fetches its compressed bytes back through ReadInput, which calls the
 * program's own TByteInput.
 */
#include "codecs/Decoding.h"

#include <new>

#include "codecs/Codecs.h"

namespace codecs {

namespace {

std::size_t ReadInput(void* input, char* into, std::size_t size) {
  return static_cast<decompress::TByteInput*>(input)->Read({into, size});
}

class TModuleDecoder final : public decompress::TDecoder {
 public:
  TModuleDecoder(const VelutixCodecTable& table, decompress::Format format, decompress::TByteInput& input)
      : table_(table), input_{&input, ReadInput, nullptr},
        decoder_(table.openDecoder(static_cast<int>(format), &input_)) {
    // Throwing from the constructor skips the destructor, so closeDecoder never gets this null
    // handle.
    if (decoder_ == nullptr) throw std::bad_alloc();
  }
  ~TModuleDecoder() override { table_.closeDecoder(decoder_); }
  TModuleDecoder(const TModuleDecoder&) = delete;
  TModuleDecoder& operator=(const TModuleDecoder&) = delete;

  std::size_t Read(std::span<char> into) override {
    return static_cast<std::size_t>(Checked(table_.decode(decoder_, into.data(), into.size())));
  }
  bool Damaged() const override { return table_.decoderDamaged(decoder_) != 0; }

 private:
  const VelutixCodecTable& table_;
  // Declared before decoder_, because openDecoder is given its address while the members are being
  // initialised.
  const VelutixCodecInput input_;
  void* decoder_;
};

}  // namespace

std::unique_ptr<decompress::TDecoder> OpenDecoder(decompress::Format format, decompress::TByteInput& input) {
  const VelutixCodecTable* table = Table();
  // Null means only that the module is unavailable; a decoder that cannot be opened throws
  // instead.
  if (table == nullptr) return nullptr;
  return std::make_unique<TModuleDecoder>(*table, format, input);
}

}  // namespace codecs
