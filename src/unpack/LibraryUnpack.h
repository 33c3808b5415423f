// Unpacking an archive in the program itself (the kinds of ArchiveReader) into the run's
// directory, as safely as an unpacker in a directory of its own: nothing lands outside
// it, no owner, set-id bit, device or FIFO is restored, modes are masked by the umask,
// and the entries and the disk space taken are bounded.
#pragma once

#include <cstdint>
#include <functional>

namespace unpack {

inline constexpr std::uint64_t kMaxEntries = 100'000;

// Why unpacking ended.
enum class UnpackEnd {
  whole,        // every entry was read (the unsafe ones skipped)
  stopped,      // the user stopped it
  damaged,      // the archive is damaged: the entries before the damage are unpacked
  tooMany,      // more than kMaxEntries entries: the first ones are unpacked
  diskFull,     // the next entry would bring the disk below its floor, or the disk is full
  writeFailed,  // a file could not be written
};

// Told after each entry and each block written, with the entries read and the bytes
// written so far; false stops unpacking.
using UnpackProgress = std::function<bool(std::uint64_t entries, std::uint64_t bytes)>;

// Unpacks the archive open at archiveFd (a regular file) into the directory held open at
// directoryFd, which must be the current directory too.
[[nodiscard]] UnpackEnd UnpackWithLibrary(int archiveFd, int directoryFd, const UnpackProgress& progress);

}  // namespace unpack
