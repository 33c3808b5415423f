// The codec module's table over the decoders, the gzip access and the unpacking.
#include <memory>
#include <new>

#include "codecs/CodecTable.h"
#include "decompress/Decoder.h"
#include "decompress/GzipAccess.h"
#include "unpack/LibraryUnpack.h"
#include "unpack/Recognize.h"

namespace {

// Negative, so that Checked on the program's side turns it back into std::bad_alloc.
constexpr int kOutOfMemory = -1;

// What `work` answers, or `failed` where it throws (memory ran out).
template <typename Work, typename Answer>
Answer Guarded(Work work, Answer failed) noexcept {
  // Every exception has to end here: one leaving a noexcept function would terminate the process.
  // The catch takes all types, so a failure other than lack of memory is answered in the same way.
  try {
    return work();
  } catch (...) {
    return failed;
  }
}

// One adapter for both ways of reading. A decoder's input may come with a null readAt, as
// TModuleDecoder supplies it, so only Read may be used on that path.
class TSuppliedInput final : public decompress::TByteInput, public decompress::TPositionedInput {
 public:
  explicit TSuppliedInput(const VelutixCodecInput& input) : input_(input) {}
  std::size_t Read(std::span<char> into) override { return input_.read(input_.context, into.data(), into.size()); }
  std::size_t ReadAt(std::uint64_t offset, std::span<char> into) override {
    return input_.readAt(input_.context, offset, into.data(), into.size());
  }

 private:
  // A copy of the caller's struct, so only the context and the functions it points to must outlive
  // the handle.
  VelutixCodecInput input_;
};

// The decoder reads through input, so input is declared first: it is built before the decoder and
// destroyed after it. The object stays at its heap address until it is closed, which keeps that
// reference valid.
struct TDecoding {
  explicit TDecoding(int format, const VelutixCodecInput& supplied)
      : input(supplied), decoder(decompress::MakeDecoder(static_cast<decompress::Format>(format), input)) {}
  TSuppliedInput input;
  std::unique_ptr<decompress::TDecoder> decoder;
};

// The same order as in TDecoding, for the same reason.
struct TGzip {
  explicit TGzip(const VelutixCodecInput& supplied) : input(supplied), access(input) {}
  TSuppliedInput input;
  decompress::TGzipAccess access;
};

TDecoding& AsDecoding(void* decoder) { return *static_cast<TDecoding*>(decoder); }
TGzip& AsGzip(void* gzip) { return *static_cast<TGzip*>(gzip); }
const TGzip& AsGzip(const void* gzip) { return *static_cast<const TGzip*>(gzip); }

void* OpenDecoder(int format, const VelutixCodecInput* input) {
  return Guarded(
      [&]() -> void* {
        auto decoding = std::make_unique<TDecoding>(format, *input);
        // Where no decoder was made, the unique_ptr still owns the TDecoding and frees it, and the
        // caller gets a null handle.
        return decoding->decoder ? decoding.release() : nullptr;
      },
      static_cast<void*>(nullptr));
}

std::ptrdiff_t Decode(void* decoder, char* into, std::size_t size) {
  // The count becomes signed to leave room for the failure value: 4096 decoded bytes answer 4096,
  // the end answers 0, an exception -1.
  return Guarded([&] { return static_cast<std::ptrdiff_t>(AsDecoding(decoder).decoder->Read({into, size})); },
                 std::ptrdiff_t{kOutOfMemory});
}

int DecoderDamaged(const void* decoder) { return static_cast<const TDecoding*>(decoder)->decoder->Damaged(); }
// Takes a handle from OpenDecoder, once; a null handle is harmless, since delete ignores it.
void CloseDecoder(void* decoder) { delete static_cast<TDecoding*>(decoder); }

void* OpenGzip(const VelutixCodecInput* input) {
  return Guarded([&]() -> void* { return new TGzip(*input); }, static_cast<void*>(nullptr));
}

std::int64_t AdvanceGzip(void* gzip, std::uint64_t bytes) {
  return Guarded([&] { return static_cast<std::int64_t>(AsGzip(gzip).access.Advance(bytes)); },
                 std::int64_t{kOutOfMemory});
}

std::uint64_t GzipKnown(const void* gzip) { return AsGzip(gzip).access.Known(); }
int GzipEnded(const void* gzip) { return AsGzip(gzip).access.Ended(); }
int GzipDamaged(const void* gzip) { return AsGzip(gzip).access.Damaged(); }

std::ptrdiff_t ReadGzip(void* gzip, std::uint64_t offset, char* into, std::size_t size) {
  return Guarded([&] { return static_cast<std::ptrdiff_t>(AsGzip(gzip).access.ReadAt(offset, {into, size})); },
                 std::ptrdiff_t{kOutOfMemory});
}

void CloseGzip(void* gzip) { delete static_cast<TGzip*>(gzip); }

int RecognizeArchive(int fd) {
  return Guarded([&] { return static_cast<int>(unpack::RecognizeArchiveAt(fd)); }, kOutOfMemory);
}

int UnpackArchive(int archiveFd, int directoryFd, VelutixUnpackProgress progress, void* context) {
  return Guarded(
      [&] {
        // Joins the C callback and its context into one callable; any non-zero answer goes on, 0
        // stops. It refers to this call's parameters, so it must not be used after the call
        // returns.
        const auto told = [&](std::uint64_t entries, std::uint64_t bytes) {
          return progress(context, entries, bytes) != 0;
        };
        return static_cast<int>(unpack::UnpackWithLibrary(archiveFd, directoryFd, told));
      },
      kOutOfMemory);
}

// The entries are matched by position, so their order must follow VelutixCodecTable. Neighbours
// such as GzipEnded and GzipDamaged have the same signature, and swapping them would still
// compile.
constexpr VelutixCodecTable kTable{OpenDecoder, Decode,      DecoderDamaged, CloseDecoder, OpenGzip,
                                   AdvanceGzip, GzipKnown,   GzipEnded,      GzipDamaged,  ReadGzip,
                                   CloseGzip,   RecognizeArchive, UnpackArchive};

}  // namespace

// C linkage keeps the name unmangled for the lookup by "VelutixCodecs", and default visibility
// exports it even when the module is built with hidden symbols.
extern "C" __attribute__((visibility("default"))) const VelutixCodecTable* VelutixCodecs() { return &kTable; }
