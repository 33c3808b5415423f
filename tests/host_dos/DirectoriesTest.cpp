/*
 * Tests making, changing, removing and deleting by paths whose case differs from the names on
 * disk, and the lookup of the program path and environment variables. Tests that change the
 * current directory hold a CurrentDirGuard, since that directory belongs to the whole process.
 */
#include "host/dos/Directories.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "host/dos/PathResolution.h"
#include "host/dos/Process.h"

namespace host::dos {
namespace {

using testing_support::CurrentDirGuard;
using testing_support::TempDir;

// Asks the host directly, so the spelling must match exactly; lstat also finds a link whose target
// is gone.
bool Exists(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

TEST(DirectoriesTest, MakeChangeRemoveResolveCase) {
  TempDir dir;
  CurrentDirGuard guard;
  dir.MakeDir("Work");
  EXPECT_FALSE(MakeDir(dir / "WORK"));        // exists in another spelling
  EXPECT_TRUE(MakeDir(dir / "WORK/Neu/"));    // created as spelled
  EXPECT_TRUE(Exists(dir / "Work/Neu"));
  EXPECT_FALSE(MakeDir(dir / "NOSUCH/x"));

  ASSERT_TRUE(ChangeDir(dir / "WORK/NEU"));
  // GetCurrentDir ends without a slash, so one is added to match the resolved path.
  EXPECT_EQ(GetCurrentDir() + "/", ResolvePath(dir / "Work/Neu/").value());
  EXPECT_FALSE(ChangeDir("missing"));

  // Steps out first, so that NEU can be named relative to its parent.
  ASSERT_TRUE(ChangeDir(".."));
  EXPECT_TRUE(RemoveDir("NEU"));
  EXPECT_FALSE(Exists(dir / "Work/Neu"));
}

TEST(DirectoriesTest, DeleteFileRemovesFilesAndLinksButNoDirectory) {
  TempDir dir;
  dir.WriteFile("Target");
  dir.Symlink("Target", "Link");
  dir.MakeDir("Folder");
  EXPECT_TRUE(DeleteFile(dir / "LINK"));
  // Deleting the link leaves its target alone.
  EXPECT_TRUE(Exists(dir / "Target"));
  EXPECT_TRUE(DeleteFile(dir / "target"));
  EXPECT_FALSE(Exists(dir / "Target"));
  EXPECT_FALSE(DeleteFile(dir / "Folder"));
  EXPECT_FALSE(DeleteFile(dir / "Target"));
}

TEST(DirectoriesTest, CurrentDirectoryOfAnyLength) {
  TempDir dir;
  CurrentDirGuard guard;
  std::string deep;
  // Forty names of 30 or 31 characters with their slashes add up to 1270, and each level is made
  // before the next.
  for (int i = 0; i < 40; ++i) {
    deep += "a-rather-long-directory-name-" + std::to_string(i) + "/";
    dir.MakeDir(deep);
  }
  ASSERT_TRUE(ChangeDir(dir / deep));
  EXPECT_EQ(GetCurrentDir() + "/", ResolvePath(dir / deep).value());
  EXPECT_GT(GetCurrentDir().size(), 1200u);
}

TEST(ProcessTest, ProgramPathAndEnvironment) {
  const std::string program = ProgramPath();
  EXPECT_EQ(program.front(), '/');
  EXPECT_NE(program.find("tests_host_dos"), std::string::npos);
  setenv("VELUTIX_DOS_TEST", "wert", 1);
  EXPECT_EQ(GetEnv("VELUTIX_DOS_TEST"), "wert");
  unsetenv("VELUTIX_DOS_TEST");
  // An unset variable gives no value, not an empty string.
  EXPECT_EQ(GetEnv("VELUTIX_DOS_TEST"), std::nullopt);
}

}  // namespace
}  // namespace host::dos
