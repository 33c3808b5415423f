#include "unpack/LibraryUnpack.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "unpack/DiskBudget.h"
#include "unpack/EntryNames.h"
#include "unpack/Reader.h"

namespace unpack {
namespace {

// Charged for every entry besides its data: its inode and directory entry.
constexpr std::uint64_t kEntryCost = 4096;
// Only what the user may do is restored: no set-id or sticky bit. The user may always
// read what was unpacked, and enter and empty its directories.
constexpr mode_t kPermissionBits = 0777;
constexpr mode_t kUserReads = S_IRUSR, kUserEnters = S_IRWXU;
constexpr int kExtractFlags = ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_SECURE_SYMLINKS |
                              ARCHIVE_EXTRACT_SECURE_NODOTDOT | ARCHIVE_EXTRACT_SECURE_NOABSOLUTEPATHS;

// The members of a .deb that are archives themselves, and where they are unpacked.
struct DebMember {
  std::string_view prefix;  // of the member's name
  std::string_view into;    // "" or a folder with a trailing '/'
};
constexpr DebMember kDebMembers[] = {{"control.tar", "DEBIAN/"}, {"data.tar", ""}};

struct WriterFree {
  void operator()(struct archive* writer) const { archive_write_free(writer); }
};

// Why the writer failed: the disk (or the user's quota) is full, or anything else.
UnpackEnd WriteFailure(struct archive* writer) {
  const int error = archive_errno(writer);
  return error == ENOSPC || error == EDQUOT ? UnpackEnd::diskFull : UnpackEnd::writeFailed;
}

// A reader over the data of the entry the outer reader stands at.
class TMemberReader {
 public:
  explicit TMemberReader(struct archive* outer) : outer_(outer) {}

  ArchiveHandle Open() {
    ArchiveHandle reader = NewArchiveReader(ReaderFormats::tar);
    if (reader && archive_read_open(reader.get(), this, nullptr, &TMemberReader::Read, nullptr) != ARCHIVE_OK)
      reader.reset();
    return reader;
  }

 private:
  static la_ssize_t Read(struct archive*, void* self, const void** buffer) {
    auto* member = static_cast<TMemberReader*>(self);
    *buffer = member->block_.get();
    return archive_read_data(member->outer_, member->block_.get(), kReadBlock);
  }

  struct archive* outer_;
  std::unique_ptr<char[]> block_ = std::make_unique_for_overwrite<char[]>(kReadBlock);
};

class TExtraction {
 public:
  TExtraction(int directoryFd, const UnpackProgress& progress)
      : directoryFd_(directoryFd), progress_(progress), budget_(directoryFd), writer_(archive_write_disk_new()) {
    if (writer_) archive_write_disk_set_options(writer_.get(), kExtractFlags);
  }

  UnpackEnd Run(int archiveFd) {
    const ArchiveHandle reader = NewArchiveReader();
    if (!writer_ || !reader || archive_read_open_fd(reader.get(), archiveFd, kReadBlock) != ARCHIVE_OK)
      return UnpackEnd::damaged;
    ExtractAll(reader.get(), "");
    // Directories get their times and modes once everything inside them is written.
    if (archive_write_close(writer_.get()) != ARCHIVE_OK && end_ == UnpackEnd::whole) end_ = UnpackEnd::writeFailed;
    return end_;
  }

 private:
  bool Going() const { return end_ == UnpackEnd::whole; }
  void End(UnpackEnd why) {
    if (Going()) end_ = why;
  }

  // Every entry of reader, each name behind `into`.
  void ExtractAll(struct archive* reader, std::string_view into) {
    archive_entry* entry = nullptr;
    while (Going()) {
      const int read = archive_read_next_header(reader, &entry);
      if (read == ARCHIVE_EOF) return;
      if (read < ARCHIVE_WARN) return End(UnpackEnd::damaged);
      if (++entries_ > kMaxEntries) return End(UnpackEnd::tooMany);
      if (ReadsAr(reader))
        ExtractDebMember(reader, entry);
      else
        Extract(reader, entry, into);
      if (Going() && !progress_(entries_, bytes_)) End(UnpackEnd::stopped);
    }
  }

  // A .deb's control and data archives are unpacked; its other members are not.
  void ExtractDebMember(struct archive* reader, archive_entry* entry) {
    const char* name = archive_entry_pathname(entry);
    if (!name) return;
    for (const DebMember& member : kDebMembers) {
      if (!std::string_view(name).starts_with(member.prefix)) continue;
      TMemberReader data(reader);
      const ArchiveHandle inner = data.Open();
      if (!inner) return End(UnpackEnd::damaged);
      return ExtractAll(inner.get(), member.into);
    }
  }

  void Extract(struct archive* reader, archive_entry* entry, std::string_view into) {
    const std::optional<std::string> name = Placed(entry, into);
    if (!name) return;
    const bool declared = archive_entry_size_is_set(entry) != 0 && archive_entry_size(entry) > 0;
    if (!budget_.Take(kEntryCost + (declared ? static_cast<std::uint64_t>(archive_entry_size(entry)) : 0)))
      return End(UnpackEnd::diskFull);
    const int written = archive_write_header(writer_.get(), entry);
    if (written == ARCHIVE_FATAL || (written < ARCHIVE_WARN && WriteFailure(writer_.get()) == UnpackEnd::diskFull))
      return End(WriteFailure(writer_.get()));
    if (written < ARCHIVE_WARN) return;  // refused by the library's own checks: skipped
    if (archive_entry_filetype(entry) == AE_IFLNK) checkedDirectories_.clear();
    CopyData(reader, !declared);
    if (archive_write_finish_entry(writer_.get()) < ARCHIVE_WARN) End(WriteFailure(writer_.get()));
  }

  // The entry made safe to write, its name returned; nothing for one that is skipped.
  std::optional<std::string> Placed(archive_entry* entry, std::string_view into) {
    const char* pathname = archive_entry_pathname(entry);
    if (!pathname) return std::nullopt;
    std::optional<std::string> name = InsideName(std::string(into) + pathname);
    if (!name || !ParentsArePlain(*name)) return std::nullopt;
    if (!SafeKind(entry, *name, into)) {
      if (archive_entry_filetype(entry) == AE_IFLNK) skippedLinks_.insert(*name);
      return std::nullopt;
    }
    archive_entry_set_pathname(entry, name->c_str());
    const mode_t own = archive_entry_filetype(entry) == AE_IFDIR ? kUserEnters : kUserReads;
    archive_entry_set_perm(entry, (archive_entry_perm(entry) & kPermissionBits) | own);
    return name;
  }

  // Regular files and directories; links that stay inside; no device, FIFO or socket.
  bool SafeKind(archive_entry* entry, const std::string& name, std::string_view into) {
    if (const char* hardlink = archive_entry_hardlink(entry)) {
      const std::optional<std::string> target = InsideName(std::string(into) + hardlink);
      if (!target || *target == name || !ParentsArePlain(*target) || !IsPlainFile(*target)) return false;
      archive_entry_set_hardlink(entry, target->c_str());
      return true;
    }
    switch (archive_entry_filetype(entry)) {
      case AE_IFREG:
      case AE_IFDIR:
        return true;
      case AE_IFLNK: {
        const char* target = archive_entry_symlink(entry);
        return target && LinkStaysInside(name, target);
      }
      default:
        return false;
    }
  }

  // No directory on the way to name is a symbolic link (or anything but a directory),
  // nor a link that was skipped.
  bool ParentsArePlain(const std::string& name) {
    for (std::size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1)) {
      const std::string parent = name.substr(0, slash);
      if (checkedDirectories_.contains(parent)) continue;
      if (skippedLinks_.contains(parent)) return false;
      struct stat info {};
      if (fstatat(directoryFd_, parent.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
      if (!S_ISDIR(info.st_mode)) return false;
      checkedDirectories_.insert(parent);
    }
    return true;
  }

  bool IsPlainFile(const std::string& name) const {
    struct stat info {};
    return fstatat(directoryFd_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode);
  }

  // The entry's data to the file just created; sizes not declared are charged as they come.
  void CopyData(struct archive* reader, bool chargeAsWritten) {
    const void* block = nullptr;
    std::size_t size = 0;
    la_int64_t offset = 0;
    while (Going()) {
      const int read = archive_read_data_block(reader, &block, &size, &offset);
      if (read == ARCHIVE_EOF) return;
      if (read < ARCHIVE_WARN) return End(UnpackEnd::damaged);
      if (chargeAsWritten && !budget_.Take(size)) return End(UnpackEnd::diskFull);
      if (archive_write_data_block(writer_.get(), block, size, offset) < ARCHIVE_WARN)
        return End(WriteFailure(writer_.get()));
      bytes_ += size;
      if (!progress_(entries_, bytes_)) End(UnpackEnd::stopped);
    }
  }

  int directoryFd_;
  const UnpackProgress& progress_;
  TDiskBudget budget_;
  std::unique_ptr<struct archive, WriterFree> writer_;
  std::unordered_set<std::string> checkedDirectories_;  // until a link is made
  std::unordered_set<std::string> skippedLinks_;
  std::uint64_t entries_ = 0;
  std::uint64_t bytes_ = 0;
  UnpackEnd end_ = UnpackEnd::whole;
};

}  // namespace

UnpackEnd UnpackWithLibrary(int archiveFd, int directoryFd, const UnpackProgress& progress) {
  if (fchdir(directoryFd) != 0) return UnpackEnd::writeFailed;
  return TExtraction(directoryFd, progress).Run(archiveFd);
}

}  // namespace unpack
