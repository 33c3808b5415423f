// Decoders of the compressed formats, through the codec module.
#pragma once

#include <memory>

#include "decompress/Decoder.h"
#include "decompress/Format.h"

namespace codecs {

// A decoder of `format` (not none) over `input`, which must outlive it; null where the
// module cannot be loaded. Memory running out throws std::bad_alloc, here and in Read.
[[nodiscard]] std::unique_ptr<decompress::TDecoder> OpenDecoder(decompress::Format format,
                                                                decompress::TByteInput& input);

}  // namespace codecs
