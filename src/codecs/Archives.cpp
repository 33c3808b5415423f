/*
 * Forwards recognition and unpacking to the module's table as plain descriptors and ints. Checked
 * runs before each cast back to an enum, so an out-of-memory answer of -1 throws instead of
 * becoming an enum value.
 */
#include "codecs/Archives.h"

#include <optional>

#include "codecs/Codecs.h"
#include "host/dos/File.h"

namespace codecs {

namespace {

// The context is the UnpackProgress whose address Unpack passed; its const, cast away for the void
// pointer, is restored here.
int TellProgress(void* progress, std::uint64_t entries, std::uint64_t bytes) {
  return (*static_cast<const unpack::UnpackProgress*>(progress))(entries, bytes) ? 1 : 0;
}

}  // namespace

unpack::ArchiveKind RecognizeArchive(const std::string& path) {
  const std::optional<host::dos::File> file = host::dos::File::OpenRead(path);
  const VelutixCodecTable* table = Table();
  if (!file || table == nullptr) return unpack::ArchiveKind::none;
  return static_cast<unpack::ArchiveKind>(Checked(table->recognizeArchive(file->Descriptor())));
}

unpack::UnpackEnd Unpack(int archiveFd, int directoryFd, const unpack::UnpackProgress& progress) {
  const VelutixCodecTable* table = Table();
  if (table == nullptr) return unpack::UnpackEnd::writeFailed;
  return static_cast<unpack::UnpackEnd>(Checked(
      table->unpackArchive(archiveFd, directoryFd, TellProgress, const_cast<unpack::UnpackProgress*>(&progress))));
}

}  // namespace codecs
