// The decoders of the picture module, as the program reaches them.
#pragma once

#include <optional>
#include <string>

#include "picture/PhotoDecoding.h"
#include "picture/PhotoFormat.h"

namespace picture {

// The picture, decoded by the module beside the program (loaded on the first call);
// nothing when the module cannot be loaded.
std::optional<DecodedPhoto> DecodeInModule(const std::string& path, PhotoFormat format, PhotoBound bound);

}  // namespace picture
