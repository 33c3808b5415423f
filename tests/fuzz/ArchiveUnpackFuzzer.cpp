// The program's own unpacking on any bytes, into a run directory beside the archive:
// whatever the entries say, nothing lands beside the run directory, and what lands in it
// is a file, a directory or a link that stays inside, with no set-id bit.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "ScratchFile.h"
#include "host/dos/UniqueFd.h"
#include "unpack/EntryNames.h"
#include "unpack/LibraryUnpack.h"
#include "unpack/Recognize.h"

namespace {

namespace fs = std::filesystem;
using fuzz::Check;

constexpr std::uint64_t kEntriesTried = 2000;

void CheckUnpacked(const fs::path& run) {
  for (auto it = fs::recursive_directory_iterator(run); it != fs::recursive_directory_iterator(); ++it) {
    struct stat info {};
    Check(lstat(it->path().c_str(), &info) == 0, "an unpacked entry can be looked at");
    Check(S_ISREG(info.st_mode) || S_ISDIR(info.st_mode) || S_ISLNK(info.st_mode), "no device, FIFO or socket");
    Check((info.st_mode & (S_ISUID | S_ISGID | S_ISVTX)) == 0, "no set-id or sticky bit");
    if (S_ISLNK(info.st_mode)) {
      const std::string name = it->path().lexically_relative(run).string();
      Check(unpack::LinkStaysInside(name, fs::read_symlink(it->path()).string()), "a link stays inside");
    }
  }
}

}  // namespace

// libarchive reserves what a cpio header claims for a link's target (up to 4 GiB) before it
// reads it; where the file holds less the reservation stays untouched and is given back.
// So only the resident memory is bounded (-rss_limit_mb), not a single reservation.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static std::vector<char*> arguments(*argv, *argv + *argc);
  static char reservations[] = "-malloc_limit_mb=8192";
  arguments.push_back(reservations);
  *argc = static_cast<int>(arguments.size());
  arguments.push_back(nullptr);
  *argv = arguments.data();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::ScratchFile archive("archiv");
  static const host::dos::UniqueFd start(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  archive.Write(data, size);
  const fs::path run = fs::path(archive.Directory()) / "lauf";
  fs::create_directory(run);
  {
    const host::dos::UniqueFd recognized(open(archive.Path().c_str(), O_RDONLY | O_CLOEXEC));
    static_cast<void>(unpack::RecognizeArchiveAt(recognized.Get()));
    const host::dos::UniqueFd file(open(archive.Path().c_str(), O_RDONLY | O_CLOEXEC));
    const host::dos::UniqueFd directory(open(run.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    Check(file.Valid() && directory.Valid(), "the archive and the run directory open");
    static_cast<void>(unpack::UnpackWithLibrary(file.Get(), directory.Get(),
                                                [](std::uint64_t entries, std::uint64_t) { return entries < kEntriesTried; }));
    Check(fchdir(start.Get()) == 0, "the start directory is current again");
  }
  std::size_t beside = 0;
  for (const auto& entry : fs::directory_iterator(archive.Directory())) beside += entry.path() != run;
  Check(beside == 1, "nothing lands beside the run directory but the archive");
  CheckUnpacked(run);
  fs::remove_all(run);  // throws, a finding, where the user could not remove what was unpacked
  return 0;
}
