/*
 * Unpacks archives made by a Python script into a private run directory and checks what lands
 * there, how the run ends and that nothing around it changes. Each test names a kind of archive to
 * Make, which writes it beside the run directory; Unpack then compares snapshots of that
 * surrounding tree from before and after the call. The archive has to exist before the first
 * snapshot, which Unpack(Make(...)) ensures. Results are read back as sorted names, modes and
 * contents.
 */
#include "unpack/LibraryUnpack.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "host/dos/UniqueFd.h"

namespace unpack {
namespace {

namespace fs = std::filesystem;
using host::dos::UniqueFd;

// Each entry of a tree, by its relative path: its kind, mode, and content or target.
using Tree = std::map<std::string, std::string>;

// Uses lstat, so a link is described itself and not what it points to. The octal mode includes the
// file type: a regular file of mode 0644 holding "gut" gives "100644 gut".
std::string Describe(const fs::path& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return "?";
  std::ostringstream out;
  out << std::oct << info.st_mode << ' ';
  if (S_ISLNK(info.st_mode)) out << "-> " << fs::read_symlink(path).string();
  if (S_ISREG(info.st_mode)) out << std::ifstream(path, std::ios::binary).rdbuf();
  return out.str();
}

// The tree at root, without the subtree `left` (a name directly in root).
Tree Snapshot(const fs::path& root, const std::string& left = {}) {
  Tree tree;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const std::string relative = it->path().lexically_relative(root).string();
    if (!left.empty() && relative == left) {
      // Without this the iterator would still descend into `left` after the continue and record
      // what the run unpacked as a change outside.
      it.disable_recursion_pending();
      continue;
    }
    tree[relative] = Describe(it->path());
  }
  return tree;
}

// Gives 0 for a missing path, which equals no expected mode, since those carry a file type.
mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 ? info.st_mode : 0;
}

class LibraryUnpackTest : public ::testing::Test {
 protected:
  LibraryUnpackTest() {
    // The umask belongs to the whole process and decides the modes the tests expect, so it is
    // fixed here and put back by the destructor.
    oldMask_ = umask(022);
    fs::create_directories(outside_ / "ordner");
    std::ofstream(outside_ / "opfer.txt") << "opfer";
    fs::create_directory(run_);
    fs::permissions(run_, fs::perms::owner_all);
  }
  ~LibraryUnpackTest() override { umask(oldMask_); }

  // Writes the archive of `kind` with the fixture script.
  fs::path Make(const std::string& kind) const {
    // The counter gives each archive of a test its own name, so a second Make does not overwrite
    // the first.
    const fs::path archive = fs::path(work_.Path()) / ("archiv-" + std::to_string(made_++));
    const std::string command = std::string("python3 ") + VELUTIX_MAKE_ARCHIVE + " '" + kind + "' '" +
                                archive.string() + "' '" + outside_.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return archive;
  }

  // Unpacks into run_, with the tree outside it compared before and after.
  UnpackEnd Unpack(const fs::path& archive, const UnpackProgress& progress = [](auto, auto) { return true; }) {
    const Tree before = Snapshot(work_.Path(), "lauf");
    const UniqueFd file(open(archive.c_str(), O_RDONLY | O_CLOEXEC));
    const UniqueFd directory(open(run_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const UnpackEnd end = UnpackWithLibrary(file.Get(), directory.Get(), progress);
    EXPECT_EQ(Snapshot(work_.Path(), "lauf"), before) << "nothing outside the run's directory changed";
    return end;
  }

  std::vector<std::string> Unpacked() const {
    std::vector<std::string> names;
    // The map yields names in byte order, so expected lists must be sorted that way: "DEBIAN"
    // comes before "d".
    for (const auto& [name, description] : Snapshot(run_)) names.push_back(name);
    return names;
  }

  // Declared before outside_ and run_, whose initialisers read its path; members are initialised
  // in order of declaration.
  testing_support::TempDir work_;
  testing_support::CurrentDirGuard cwd_;
  fs::path outside_ = fs::path(work_.Path()) / "draussen";
  fs::path run_ = fs::path(work_.Path()) / "lauf";
  mutable int made_ = 0;
  mode_t oldMask_;
};

struct HostileCase {
  const char* kind;
  std::vector<std::string> unpacked;  // everything in the run's directory afterwards
};

class HostileArchives : public LibraryUnpackTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileArchives, LandNothingOutsideAndSkipOnlyTheUnsafeEntries) {
  // Skipped entries do not alter the end: the run still counts as whole, and gut.txt must arrive
  // intact.
  EXPECT_EQ(Unpack(Make(GetParam().kind)), UnpackEnd::whole);
  EXPECT_EQ(Unpacked(), GetParam().unpacked);
  EXPECT_EQ(Describe(run_ / "gut.txt"), "100644 gut");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, HostileArchives,
    ::testing::Values(
        HostileCase{"dotdot", {"gut.txt"}}, HostileCase{"absolute", {"gut.txt"}},
        // A link that climbs out is skipped, and so is what would be written through
        // one; a link that stays inside is kept.
        HostileCase{"symlink", {"d", "d/s", "gut.txt", "innen"}}, HostileCase{"hardlink", {"gut.txt"}},
        HostileCase{"deb-dotdot", {"DEBIAN", "DEBIAN/control", "gut.txt"}},
        HostileCase{"deb-symlink", {"DEBIAN", "DEBIAN/control", "d", "d/s", "gut.txt", "innen"}},
        HostileCase{"deb-hardlink", {"DEBIAN", "DEBIAN/control", "gut.txt"}}),
    [](const auto& info) {
      // GoogleTest allows only letters, digits and underscores in these names, so deb-dotdot
      // becomes deb_dotdot.
      std::string name = info.param.kind;
      std::replace(name.begin(), name.end(), '-', '_');
      return name;
    });

TEST_F(LibraryUnpackTest, NoDeviceFifoOrSetIdBitIsRestoredAndModesAreMaskedByTheUmask) {
  EXPECT_EQ(Unpack(Make("special")), UnpackEnd::whole);
  EXPECT_EQ(Unpacked(), (std::vector<std::string>{"gut.txt", "offen.txt", "setgid-ordner", "setuid", "zu.txt"}));
  // Compares the full st_mode, so a set-id bit left on would fail here as well as a wrong
  // permission.
  EXPECT_EQ(ModeOf(run_ / "setuid"), S_IFREG | 0755);
  EXPECT_EQ(ModeOf(run_ / "setgid-ordner"), S_IFDIR | 0755);
  EXPECT_EQ(ModeOf(run_ / "offen.txt"), S_IFREG | 0644);
  EXPECT_EQ(ModeOf(run_ / "zu.txt"), S_IFREG | 0400) << "the user may read what was unpacked";
  for (const auto& entry : fs::recursive_directory_iterator(run_)) {
    struct stat info {};
    ASSERT_EQ(lstat(entry.path().c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, geteuid()) << entry.path() << ": no owner is restored";
  }
}

TEST_F(LibraryUnpackTest, AnRpmPackagesPayloadIsUnpacked) {
  EXPECT_EQ(Unpack(Make("rpm")), UnpackEnd::whole);
  EXPECT_EQ(Unpacked(), std::vector<std::string>{"gut.txt"});
  EXPECT_EQ(Describe(run_ / "gut.txt"), "100644 gut");
}

TEST_F(LibraryUnpackTest, StopsAfterTheHundredThousandthEntry) {
  EXPECT_EQ(Unpack(Make("many")), UnpackEnd::tooMany);
  std::size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(run_)) files += entry.is_regular_file();
  EXPECT_EQ(files, kMaxEntries);
  // Files are numbered from 0, so f99999 is the hundred thousandth and f100000 the first one past
  // the limit.
  EXPECT_TRUE(fs::exists(run_ / "d99/f99999"));
  EXPECT_FALSE(fs::exists(run_ / "d100/f100000"));
}

// What the disk may still take before it falls below 5 % free or 1 GiB.
std::uint64_t SpaceAboveFloor(const fs::path& directory) {
  struct statvfs disk {};
  if (statvfs(directory.c_str(), &disk) != 0) return 0;
  const std::uint64_t available = std::uint64_t{disk.f_bavail} * disk.f_frsize;
  // The larger floor holds: 5 % of a 10 GiB disk is 512 MiB, so 1 GiB applies; at 100 GiB it is 5
  // GiB.
  const std::uint64_t floor = std::max<std::uint64_t>(std::uint64_t{disk.f_blocks} * disk.f_frsize / 20, 1ull << 30);
  return available > floor ? available - floor : 0;
}

TEST_F(LibraryUnpackTest, AnEntryThatWouldBringTheDiskBelowItsFloorIsNotWrittenAtAll) {
  const std::uint64_t room = SpaceAboveFloor(run_);
  if (room == 0) GTEST_SKIP() << "the disk is below its floor already";
  // The first claim exceeds the room by 256 MiB, so that it still does not fit if a little space
  // is freed after the measurement; the second is 4 TiB.
  for (const std::uint64_t claimed : {room + (256ull << 20), 1ull << 42}) {
    SCOPED_TRACE(claimed);
    // Removes the file of the previous round, so that finding it below proves this run wrote it.
    fs::remove_all(run_ / "gut.txt");
    EXPECT_EQ(Unpack(Make("claim:" + std::to_string(claimed))), UnpackEnd::diskFull);
    EXPECT_EQ(Unpacked(), std::vector<std::string>{"gut.txt"}) << "a 1 KB bomb costs nothing";
  }
}

TEST_F(LibraryUnpackTest, ADamagedArchiveKeepsTheEntriesBeforeTheDamage) {
  // The same kind of archive with a claim of only 1,000,000 bytes: the run gets past the disk
  // check and ends at the damage instead.
  EXPECT_EQ(Unpack(Make("claim:1000000")), UnpackEnd::damaged);
  EXPECT_EQ(Describe(run_ / "gut.txt"), "100644 gut");
}

TEST_F(LibraryUnpackTest, StoppingKeepsWhatWasUnpacked) {
  std::uint64_t entriesSeen = 0;
  EXPECT_EQ(Unpack(Make("three"),
                   [&](std::uint64_t entries, std::uint64_t) {
                     entriesSeen = entries;
                     // Returning false ends the run. The call that reports 2 entries comes when
                     // b.txt is already written, so both files stay and no third appears.
                     return entries < 2;
                   }),
            UnpackEnd::stopped);
  EXPECT_EQ(entriesSeen, 2u);
  EXPECT_EQ(Unpacked(), (std::vector<std::string>{"a.txt", "b.txt"}));
}

}  // namespace
}  // namespace unpack
