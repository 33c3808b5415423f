// The archives the program unpacks itself: tar (plain or compressed), 7z, cpio, .rpm,
// .deb, ISO 9660, cab and ZIP, recognised by their first bytes whatever their names.
#pragma once

#include <string>

namespace unpack {

enum class ArchiveKind { none, zip, other };

// What the regular file `path` is by its first bytes: an archive with at least one
// entry (a ZIP, or another kind), or none (also for what cannot be read, a FIFO or a
// device). An ar archive counts only as a .deb, whose first member is "debian-binary".
[[nodiscard]] ArchiveKind RecognizeArchive(const std::string& path);

}  // namespace unpack
