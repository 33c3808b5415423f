/*
 * Builds libarchive readers with the wanted decoders switched on and frees them through the
 * handle's deleter. The caller opens the reader and reads a header before ReadsAr can tell the
 * format.
 */
#include "unpack/Reader.h"

#include <archive.h>
#include <archive_entry.h>

namespace unpack {
namespace {

using Support = int (*)(struct archive*);

// rpm is a filter here: it strips the package's headers and leaves a compressed cpio archive.
constexpr Support kCompressions[] = {
    archive_read_support_filter_gzip, archive_read_support_filter_bzip2,    archive_read_support_filter_xz,
    archive_read_support_filter_lzma, archive_read_support_filter_lzip,     archive_read_support_filter_zstd,
    archive_read_support_filter_lz4,  archive_read_support_filter_compress, archive_read_support_filter_rpm};
constexpr Support kOtherFormats[] = {archive_read_support_format_cpio,    archive_read_support_format_7zip,
                                     archive_read_support_format_ar,      archive_read_support_format_iso9660,
                                     archive_read_support_format_cab,     archive_read_support_format_zip};

}  // namespace

// The mask drops the variant bits, so GNU and BSD ar both match.
bool ReadsAr(struct archive* reader) { return (archive_format(reader) & ARCHIVE_FORMAT_BASE_MASK) == ARCHIVE_FORMAT_AR; }

void ArchiveFree::operator()(struct archive* reader) const { archive_read_free(reader); }

ArchiveHandle NewArchiveReader(ReaderFormats formats) {
  ArchiveHandle reader(archive_read_new());
  if (!reader) return reader;
  for (const Support support : kCompressions) support(reader.get());
  archive_read_support_format_tar(reader.get());
  // Without ar, a .deb member cannot open as another ar, which ends the unpacker's recursion after
  // one level.
  if (formats == ReaderFormats::all)
    for (const Support support : kOtherFormats) support(reader.get());
  return reader;
}

}  // namespace unpack
