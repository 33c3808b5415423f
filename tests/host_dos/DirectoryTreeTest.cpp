/*
 * Tests making unique directories and removing whole trees relative to an open parent directory.
 * The trees hold what makes removal hard: links leading outside, directories without permissions
 * and a file that cannot be deleted. Each removal test checks both sides, that the tree is gone as
 * far as possible and that nothing behind a link was touched. Since root passes permission checks,
 * one test does its work in a child process with an ordinary user's rights.
 */
#include "host/dos/DirectoryTree.h"

#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <set>

#include "TempDir.h"
#include "host/dos/DirectoryNames.h"

namespace host::dos {
namespace {

using testing_support::TempDir;

// lstat looks at the link itself, so a link counts as existing whatever its target.
bool Exists(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

// Sets or clears the immutable flag (root only, on file systems that have it).
bool SetImmutable(const std::string& path, bool on) {
  const UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  int flags = 0;
  if (!fd.Valid() || ioctl(fd.Get(), FS_IOC_GETFLAGS, &flags) != 0) return false;
  // The flags are read first and written back with one bit changed, so the others are kept.
  flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
  return ioctl(fd.Get(), FS_IOC_SETFLAGS, &flags) == 0;
}

TEST(DirectoryTree, MakeUniqueDirAtMakesNewPrivateDirectories) {
  TempDir dir;
  const UniqueFd parent = OpenDirectory(dir.Path());
  std::set<std::string> names;
  for (int i = 0; i < 20; ++i) {
    const std::optional<std::string> name = MakeUniqueDirAt(parent.Get(), "velutix-");
    ASSERT_TRUE(name);
    EXPECT_TRUE(name->starts_with("velutix-")) << *name;
    struct stat info {};
    ASSERT_EQ(stat((dir / *name).c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // A repeated name would leave the set smaller than 20.
    names.insert(*name);
  }
  EXPECT_EQ(names.size(), 20u);
  EXPECT_FALSE(MakeUniqueDirAt(-1, "velutix-"));
}

TEST(DirectoryTree, RemoveTreeAtTakesEverythingInsideAndNothingOutside) {
  TempDir dir;
  dir.MakeDir("outside");
  dir.WriteFile("outside/precious");
  dir.MakeDir("run");
  dir.WriteFile("run/unpacked.txt");
  dir.WriteFile("run/.hidden");
  dir.Symlink("../outside/precious", "run/file-link");
  dir.Symlink("../outside", "run/dir-link");
  dir.Symlink("/nowhere", "run/dangling");
  dir.MakeDir("run/sub");
  dir.MakeDir("run/sub/deeper");
  dir.WriteFile("run/sub/deeper/file");
  dir.Symlink("../../outside", "run/sub/up");
  // The inner directory is changed first: once run/sub has mode 0, an ordinary user can no longer
  // reach what is below it.
  ASSERT_EQ(chmod((dir / "run/sub/deeper").c_str(), 0500), 0);
  ASSERT_EQ(chmod((dir / "run/sub").c_str(), 0), 0);
  const UniqueFd parent = OpenDirectory(dir.Path());

  EXPECT_TRUE(RemoveTreeAt(parent.Get(), "run"));

  EXPECT_FALSE(Exists(dir / "run"));
  EXPECT_TRUE(Exists(dir / "outside/precious"));
  EXPECT_FALSE(RemoveTreeAt(parent.Get(), "run")) << "gone already";
}

// Runs work as an ordinary user: in a child that root turns into "nobody" and that owns
// dir meanwhile, so that permissions count. True when work returned true.
template <typename Work>
bool AsOrdinaryUser(const std::string& dir, Work work) {
  const passwd* nobody = getpwnam("nobody");
  // Only root can hand the directory over; any other user already runs without special rights and
  // skips this step.
  if (geteuid() == 0 && (!nobody || chown(dir.c_str(), nobody->pw_uid, nobody->pw_gid) != 0)) return false;
  const pid_t pid = fork();
  if (pid == 0) {
    // The order matters: after setuid the process may no longer change its groups. Status 2 sets a
    // failed switch apart from work returning false, though the parent treats both as failure.
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0))
      _exit(2);
    // _exit ends the child without running the test program's exit handlers or destructors, so the
    // temporary directory stays for the parent. The result travels back only as the exit status.
    _exit(work() ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(DirectoryTree, ClosedDirectoriesAreRemovedAndALinkAmongThemIsNotFollowed) {
  TempDir dir;
  const auto modeOf = [](const std::string& path) {
    struct stat info {};
    // A failed stat gives 07777, which cannot be mistaken for the expected 0500.
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 07777u;
  };
  const bool removed = AsOrdinaryUser(dir.Path(), [&] {
    for (const char* sub : {"outside", "run", "run/closed", "run/closed/inner", "run/writeonly", "run/readonly"})
      if (mkdir((dir / sub).c_str(), 0700) != 0) return false;
    if (symlink("../../outside", (dir / "run/closed/up").c_str()) != 0) return false;
    // Inner directories come before the ones around them, since closing run first would bar the
    // way to the rest. The mode 0300 allows changes but no listing, 0500 listing but no changes.
    for (const auto& [sub, mode] : {std::pair{"run/closed/inner", 0}, {"run/closed", 0}, {"run/writeonly", 0300},
                                    {"run/readonly", 0500}, {"run", 0}, {"outside", 0500}})
      if (chmod((dir / sub).c_str(), mode) != 0) return false;
    const UniqueFd parent = OpenDirectory(dir.Path());
    // The mode of outside must still be 0500: removal may open up closed directories of the tree,
    // but not one reached through the link run/closed/up.
    return RemoveTreeAt(parent.Get(), "run") && !Exists(dir / "run") && modeOf(dir / "outside") == 0500;
  });
  EXPECT_TRUE(removed);
  EXPECT_EQ(modeOf(dir / "outside"), 0500u) << "a link's target is never opened up";
}

TEST(DirectoryTree, ALinkInPlaceOfTheDirectoryIsNeverFollowed) {
  TempDir dir;
  dir.MakeDir("outside");
  dir.WriteFile("outside/precious");
  dir.Symlink("outside", "run");
  const UniqueFd parent = OpenDirectory(dir.Path());
  // The name given is itself a link here, so the call must fail and leave both link and target.
  EXPECT_FALSE(RemoveTreeAt(parent.Get(), "run"));
  EXPECT_FALSE(OpenDirectoryAt(parent.Get(), "run").Valid());
  EXPECT_TRUE(Exists(dir / "outside/precious"));
  EXPECT_TRUE(Exists(dir / "run"));
}

TEST(DirectoryTree, AFileThatCannotBeRemovedKeepsItsDirectories) {
  TempDir dir;
  dir.MakeDir("run");
  dir.MakeDir("run/sub");
  dir.WriteFile("run/sub/stuck");
  dir.WriteFile("run/other");
  // Setting the flag needs root and a file system that supports it, so the test is skipped
  // elsewhere.
  if (!SetImmutable(dir / "run/sub/stuck", true)) GTEST_SKIP() << "no immutable files here";
  const UniqueFd parent = OpenDirectory(dir.Path());
  EXPECT_FALSE(RemoveTreeAt(parent.Get(), "run"));
  EXPECT_TRUE(Exists(dir / "run/sub/stuck"));
  EXPECT_FALSE(Exists(dir / "run/other")) << "what can go, goes";
  // Without clearing the flag, neither the second removal nor the cleanup of the temporary
  // directory could delete the file.
  ASSERT_TRUE(SetImmutable(dir / "run/sub/stuck", false));
  EXPECT_TRUE(RemoveTreeAt(parent.Get(), "run"));
}

}  // namespace
}  // namespace host::dos
