// The archives the program unpacks itself: tar (plain or compressed), 7z, cpio, .rpm,
// .deb, ISO 9660, cab and ZIP, recognised by their first bytes whatever their names.
#pragma once

namespace unpack {

enum class ArchiveKind { none, zip, other };

// What the regular file open at `fd` (read from where it stands) is by its first bytes:
// an archive with at least one entry (a ZIP, or another kind), or none (also for what
// cannot be read). An ar archive counts only as a .deb, whose first member is
// "debian-binary".
[[nodiscard]] ArchiveKind RecognizeArchiveAt(int fd);

}  // namespace unpack
