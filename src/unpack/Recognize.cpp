/*
 * Lets a reader parse the first header and sorts the file by the format found; whatever yields no
 * entry is none.
 */
#include "unpack/Recognize.h"

#include <archive.h>
#include <archive_entry.h>

#include <cstring>
#include "unpack/Reader.h"

namespace unpack {

ArchiveKind RecognizeArchiveAt(int fd) {
  const ArchiveHandle reader = NewArchiveReader();
  archive_entry* entry = nullptr;
  if (!reader || archive_read_open_fd(reader.get(), fd, kReadBlock) != ARCHIVE_OK) return ArchiveKind::none;
  // The format is settled only by reading a header, so the checks below must follow this call.
  const int first = archive_read_next_header(reader.get(), &entry);
  if (first != ARCHIVE_OK && first != ARCHIVE_WARN) return ArchiveKind::none;  // also an archive without entries
  // A static library is an ar archive too; its first member's name makes it none.
  if (ReadsAr(reader.get())) {
    const char* name = archive_entry_pathname(entry);
    return name && std::strcmp(name, kDebianBinary) == 0 ? ArchiveKind::other : ArchiveKind::none;
  }
  return (archive_format(reader.get()) & ARCHIVE_FORMAT_BASE_MASK) == ARCHIVE_FORMAT_ZIP ? ArchiveKind::zip
                                                                                        : ArchiveKind::other;
}

}  // namespace unpack
