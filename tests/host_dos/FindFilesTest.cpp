/*
 * Builds one directory holding names that differ in case, a hidden file, a read-only file, links,
 * a FIFO and a subdirectory, and lists it through DOS-style searches. The fixture makes this tree
 * anew for each of its tests, and Names reduces a search to its entry names so that a table can
 * compare them in order. A second test looks at the attributes, size and time stamp in the entries
 * themselves. The last one needs no tree and checks how packing and unpacking treat times outside
 * the DOS range.
 */
#include "host/dos/FindFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "host/dos/DosTime.h"

namespace host::dos {
namespace {

using testing_support::TempDir;

class FindFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.MakeDir("Sub");
    dir_.WriteFile("Sub/b.txt", "12345");
    dir_.WriteFile("Sub/A.TXT");
    dir_.WriteFile("Sub/a.txt");
    dir_.WriteFile("Sub/.hidden.txt");
    dir_.WriteFile("Sub/ro.txt");
    dir_.WriteFile("Sub/other.dat");
    dir_.MakeDir("Sub/dir.txt");
    // Link targets are relative to the link's own directory, so "b.txt" means Sub/b.txt.
    dir_.Symlink("b.txt", "Sub/link.txt");
    dir_.Symlink("dir.txt", "Sub/dirlink.txt");
    dir_.Symlink("nowhere", "Sub/dangling.txt");
    // Neither the FIFO nor the dangling link appears in an expected list below, even with the
    // widest mask.
    mkfifo((dir_ / "Sub/fifo.txt").c_str(), 0600);
    chmod((dir_ / "Sub/ro.txt").c_str(), 0444);
  }

  std::vector<std::string> Names(const std::string& pattern, std::uint8_t attributes) const {
    std::vector<std::string> names;
    for (const DirEntry& entry : FindFiles(dir_ / pattern, attributes)) names.push_back(entry.name);
    return names;
  }

  TempDir dir_;
};

TEST_F(FindFilesTest, MatchesByTypeAndAttributesInByteOrder) {
  // Bit 0x02 admits hidden names, so 0x21 loses .hidden.txt; bit 0x10 admits directories and links
  // to them, so 0x37 adds dir.txt and dirlink.txt. Bit 0x01 does not filter: ro.txt is still found
  // with 0x26.
  struct Case {
    std::string pattern;
    std::uint8_t attributes;
    std::vector<std::string> names;
  } cases[] = {
      {"SUB/*.TXT", 0x27, {".hidden.txt", "A.TXT", "a.txt", "b.txt", "link.txt", "ro.txt"}},
      {"SUB/*.TXT", 0x21, {"A.TXT", "a.txt", "b.txt", "link.txt", "ro.txt"}},
      {"sub/*.txt", 0x37,
       {".hidden.txt", "A.TXT", "a.txt", "b.txt", "dir.txt", "dirlink.txt", "link.txt", "ro.txt"}},
      {"Sub/*.*", 0x26, {".hidden.txt", "A.TXT", "a.txt", "b.txt", "link.txt", "other.dat", "ro.txt"}},
      {"Sub/A.TXT", 0x27, {"A.TXT", "a.txt"}},
      {"Sub/?.txt", 0x27, {"A.TXT", "a.txt", "b.txt"}},
      {"Sub/", 0x37, {}},
      {"NoSuchDir/*.*", 0x37, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Names(c.pattern, c.attributes), c.names) << c.pattern;
}

TEST_F(FindFilesTest, ReportsAttributesSizeAndTime) {
  std::tm local{};
  // Years count from 1900 and months from 0, so 94 and 4 mean May 1994.
  local.tm_year = 94;
  local.tm_mon = 4;
  local.tm_mday = 3;
  local.tm_hour = 14;
  local.tm_min = 5;
  local.tm_sec = 10;
  // Lets mktime work out daylight time for that date; a wrong fixed value would shift the hour.
  local.tm_isdst = -1;
  // DOS times step by two seconds, so the even second 10 survives packing.
  const timespec times[2] = {{mktime(&local), 0}, {mktime(&local), 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, (dir_ / "Sub/b.txt").c_str(), times, 0), 0);

  std::map<std::string, DirEntry> byName;
  for (DirEntry& entry : FindFiles(dir_ / "Sub/*.*", 0x37)) byName[entry.name] = entry;

  const DirEntry& link = byName.at("link.txt");  // a link counts as its target
  EXPECT_EQ(link.attributes, faArchive);
  EXPECT_EQ(link.size, 5);
  const DosDateTime stamp = UnpackDosTime(link.timeStamp);
  EXPECT_EQ(stamp.year, 1994);
  EXPECT_EQ(stamp.month, 5);
  EXPECT_EQ(stamp.day, 3);
  EXPECT_EQ(stamp.hour, 14);
  EXPECT_EQ(stamp.minute, 5);
  EXPECT_EQ(stamp.second, 10);

  EXPECT_EQ(byName.at(".hidden.txt").attributes, faArchive | faHidden);
  EXPECT_EQ(byName.at("dir.txt").attributes, faDirectory);
  EXPECT_EQ(byName.at("dir.txt").size, 0);
  // Root can write to a file of mode 0444, so the read-only flag is expected for other users
  // alone.
  if (geteuid() != 0) {
    EXPECT_EQ(byName.at("ro.txt").attributes, faArchive | faReadOnly);
  }
}

TEST(DosTimeTest, ClampsToTheDosRange) {
  const DosDateTime before1980 = UnpackDosTime(PackDosTime(0));
  EXPECT_EQ(before1980.year, 1980);
  EXPECT_EQ(before1980.month, 1);
  EXPECT_EQ(before1980.day, 1);
  // Unpacking passes a zero month through as it is; the clamping to 1980 belongs to packing.
  const DosDateTime damaged = UnpackDosTime(0x00000000);
  EXPECT_EQ(damaged.month, 0);
}

}  // namespace
}  // namespace host::dos
