// The decoder of each format, made by MakeDecoder.
#pragma once

#include <cstdint>
#include <memory>

#include "decompress/Decoder.h"

namespace decompress {

// Memory a decoder may take for its window or dictionary: enough for the strongest
// presets of xz and zstd (64 MiB and 128 MiB), refused beyond.
inline constexpr std::uint64_t kXzMemoryLimit = 96 << 20;
inline constexpr int kZstdWindowLogMax = 27;

std::unique_ptr<TDecoder> MakeGzipDecoder(TByteInput& input);
std::unique_ptr<TDecoder> MakeBzip2Decoder(TByteInput& input);
// xz, and the older .lzma format.
std::unique_ptr<TDecoder> MakeXzDecoder(TByteInput& input, Format format);
std::unique_ptr<TDecoder> MakeZstdDecoder(TByteInput& input);
std::unique_ptr<TDecoder> MakeLz4Decoder(TByteInput& input);
// The LZW of compress (.Z).
std::unique_ptr<TDecoder> MakeLzwDecoder(TByteInput& input);

}  // namespace decompress
