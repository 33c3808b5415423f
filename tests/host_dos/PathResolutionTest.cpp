/*
 * Resolves paths typed in any letter case against real files whose names differ in case or
 * encoding. The fixture lays out the files, and a table pairs each asked path with the spelling
 * found on disk, or with nothing. The other tests cover relative paths, which depend on the
 * process's current directory, and paths whose last component is yet to be created.
 */
#include "host/dos/PathResolution.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include "TempDir.h"

namespace host::dos {
namespace {

using testing_support::CurrentDirGuard;
using testing_support::TempDir;

class PathResolutionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.WriteFile("Readme");
    dir_.WriteFile("README");
    dir_.WriteFile("readme.txt");
    dir_.WriteFile("m\xC3\xBCll.txt");  // UTF-8 ü
    // The literal is split because a hex escape takes in each hex digit after it, and "e" is one.
    dir_.WriteFile("gr\x94\xE1" "e");    // raw CP437 ö ß
    dir_.MakeDir("Sub");
    dir_.WriteFile("Sub/deep.dat");
    dir_.Symlink("nowhere", "dangling");
  }
  TempDir dir_;
};

TEST_F(PathResolutionTest, ResolvesEveryComponent) {
  // An exact match comes first; otherwise the lowest name in byte order wins, so "readme" gives
  // README, as 'E' (0x45) sorts before 'e' (0x65). Doubled slashes, "." and ".." stay in the
  // result as they were typed.
  struct Case {
    std::string asked;
    std::optional<std::string> found;
  } cases[] = {
      {"Readme", "Readme"},                            // exact spelling wins
      {"README", "README"},
      {"readme", "README"},                            // first in byte order
      {"README.TXT", "readme.txt"},
      {"M\xC3\x9CLL.TXT", "m\xC3\xBCll.txt"},          // UTF-8 Ü
      {"GR\x99\xE1" "E", "gr\x94\xE1" "e"},            // raw CP437 Ö
      {"SUB/DEEP.DAT", "Sub/deep.dat"},
      {"sub//./DEEP.DAT", "Sub//./deep.dat"},
      {"SUB/", "Sub/"},
      {"SUB/../README.TXT", "Sub/../readme.txt"},
      {"DANGLING", "dangling"},                        // the link itself exists
      {"missing", std::nullopt},
      {"MISSING/DEEP.DAT", std::nullopt},
      {"README.TXT/X", std::nullopt},                  // a file is no directory
  };
  for (const Case& c : cases) {
    const std::optional<std::string> found = ResolvePath(dir_ / c.asked);
    if (c.found) {
      EXPECT_EQ(found, dir_ / *c.found) << c.asked;
    } else {
      EXPECT_EQ(found, std::nullopt) << c.asked;
    }
  }
  EXPECT_EQ(ResolvePath("/"), "/");
  EXPECT_EQ(ResolvePath(""), std::nullopt);
}

TEST_F(PathResolutionTest, RelativePathsStartAtTheCurrentDirectory) {
  // Must be set up before chdir, since the current directory belongs to the whole process and
  // later tests share it.
  CurrentDirGuard guard;
  ASSERT_EQ(chdir(dir_.Path().c_str()), 0);
  EXPECT_EQ(ResolvePath("SUB/DEEP.DAT"), "Sub/deep.dat");
  EXPECT_EQ(ResolvePath("./readme.TXT"), "./readme.txt");
  EXPECT_EQ(ResolveDirectoryPart("NEW.TXT"), "NEW.TXT");
}

TEST_F(PathResolutionTest, DirectoryPartKeepsTheNewName) {
  // The directory is corrected to Sub, while the last name keeps its case because no such file
  // need exist.
  EXPECT_EQ(ResolveDirectoryPart(dir_ / "SUB/NeuDatei.TXT"), dir_ / "Sub/NeuDatei.TXT");
  EXPECT_EQ(ResolveDirectoryPart(dir_ / "NOSUCH/x"), std::nullopt);
}

}  // namespace
}  // namespace host::dos
