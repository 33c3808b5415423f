// The archives the program unpacks itself, recognised and unpacked through the codec
// module.
#pragma once

#include <string>

#include "unpack/LibraryUnpack.h"
#include "unpack/Recognize.h"

namespace codecs {

// What the regular file `path` is by its first bytes (unpack::RecognizeArchiveAt); none
// for what cannot be opened, a FIFO or a device, and where the module cannot be loaded.
[[nodiscard]] unpack::ArchiveKind RecognizeArchive(const std::string& path);

// unpack::UnpackWithLibrary; writeFailed where the module cannot be loaded. Memory
// running out throws std::bad_alloc.
[[nodiscard]] unpack::UnpackEnd Unpack(int archiveFd, int directoryFd, const unpack::UnpackProgress& progress);

}  // namespace codecs
