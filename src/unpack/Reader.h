// Readers of the archives the program unpacks itself, through libarchive.
#pragma once

#include <cstddef>
#include <memory>

struct archive;

namespace unpack {

struct ArchiveFree {
  void operator()(struct archive* reader) const;
};
using ArchiveHandle = std::unique_ptr<struct archive, ArchiveFree>;

// The formats a reader knows: all of them, or tar alone (the members of a .deb).
enum class ReaderFormats { all, tar };

// A reader that knows the formats and their compressions, not yet opened; the
// compressions are decoded by the library itself, never by an outside program.
[[nodiscard]] ArchiveHandle NewArchiveReader(ReaderFormats formats = ReaderFormats::all);

// The reader has read the header of an ar archive.
[[nodiscard]] bool ReadsAr(struct archive* reader);

// The bytes a reader asks for at a time.
inline constexpr std::size_t kReadBlock = 128 << 10;

// The ar member that starts a .deb.
inline constexpr const char* kDebianBinary = "debian-binary";

}  // namespace unpack
