/*
 * Checks a watch on a file's name through real changes in a temporary directory. Its descriptor
 * turns readable when something has happened; Take reports whether the watched name was concerned
 * and leaves the descriptor quiet. When another file takes the name, NamesOtherThan tells it from
 * the file a reader still holds open, and Rewatch then moves the watch to the new file's writes.
 */
#include "host/watch/FileWatch.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include <gtest/gtest.h>

#include "TempDir.h"

namespace host::watch {
namespace {

// Members are built in order, the directory first because path is made from it, and destroyed in
// reverse, so the watch goes before its directory.
struct Watched {
  testing_support::TempDir dir;
  std::string path = dir / "log";
  std::optional<FileWatch> watch;

  Watched() {
    // Written before the watch is opened, so that its creation does not count as a change.
    dir.WriteFile("log", "eins\n");
    watch = FileWatch::Open(path);
  }
  bool Readable() const {
    pollfd fd{watch->Descriptor(), POLLIN, 0};
    // A timeout of 0 only asks: nothing is waited for or consumed, so a later Take still finds the
    // event.
    return ::poll(&fd, 1, 0) == 1;
  }
  void Append(const std::string& text) const { std::ofstream(path, std::ios::app) << text; }
};

// Each way a followed log changes wakes the watch, and it is quiet again once taken.
TEST(FileWatch, WakesOnEveryChangeOfTheFileOrItsName) {
  const struct {
    const char* what;
    void (*change)(const Watched&);
  } cases[] = {
      {"appended", [](const Watched& w) { w.Append("zwei\n"); }},
      {"truncated", [](const Watched& w) { ASSERT_EQ(truncate(w.path.c_str(), 0), 0); }},
      {"rotated", [](const Watched& w) {
         ASSERT_EQ(std::rename(w.path.c_str(), (w.dir / "log.1").c_str()), 0);
         w.dir.WriteFile("log", "neu\n");
       }},
      {"replaced by rename", [](const Watched& w) {
         w.dir.WriteFile("log.neu", "neu\n");
         ASSERT_EQ(std::rename((w.dir / "log.neu").c_str(), w.path.c_str()), 0);
       }},
      {"deleted", [](const Watched& w) { ASSERT_EQ(unlink(w.path.c_str()), 0); }},
  };
  for (const auto& c : cases) {
    Watched w;
    ASSERT_TRUE(w.watch) << c.what;
    EXPECT_FALSE(w.Readable()) << c.what << ": nothing before the change";
    c.change(w);
    EXPECT_TRUE(w.Readable()) << c.what;
    EXPECT_TRUE(w.watch->Take()) << c.what;
    EXPECT_FALSE(w.Readable()) << c.what << ": taken";
  }
}

TEST(FileWatch, OtherNamesInTheDirectoryAreNotItsConcern) {
  Watched w;
  ASSERT_TRUE(w.watch);
  w.dir.WriteFile("anderes", "x\n");
  w.dir.WriteFile("log.1", "x\n");
  EXPECT_FALSE(w.watch->Take());
}

// After rotation the name names the new file; once rewatched, the new file's writes wake
// the watch and the old one's do not.
TEST(FileWatch, FollowsTheNameOntoTheFileThatTakesIt) {
  Watched w;
  ASSERT_TRUE(w.watch);
  const int old = open(w.path.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(old, 0);
  EXPECT_FALSE(w.watch->NamesOtherThan(old));
  ASSERT_EQ(std::rename(w.path.c_str(), (w.dir / "log.1").c_str()), 0);
  EXPECT_FALSE(w.watch->NamesOtherThan(old)) << "no file under the name yet";
  w.dir.WriteFile("log", "neu\n");
  EXPECT_TRUE(w.watch->NamesOtherThan(old));
  (void)w.watch->Take();
  // The Take calls on both sides discard what is pending, so the checks below answer only for
  // writes made after the rewatch.
  w.watch->Rewatch();
  (void)w.watch->Take();
  std::ofstream(w.dir / "log.1", std::ios::app) << "alt\n";
  EXPECT_FALSE(w.watch->Take()) << "the old file, written after rotation";
  w.Append("zwei\n");
  EXPECT_TRUE(w.watch->Take());
  close(old);
}

TEST(FileWatch, ARelativeNameIsWatchedAsAbsolute) {
  testing_support::TempDir dir;
  dir.WriteFile("log", "eins\n");
  const testing_support::CurrentDirGuard inside(dir.Path());
  std::optional<FileWatch> watch = FileWatch::Open("log");
  ASSERT_TRUE(watch);
  EXPECT_EQ(watch->Path(), dir / "log");
}

TEST(FileWatch, ANameWithoutAFileWaitsForOne) {
  testing_support::TempDir dir;
  std::optional<FileWatch> watch = FileWatch::Open(dir / "log");
  ASSERT_TRUE(watch);
  // Stands for a file other than the log: the directory itself can never take the name inside it.
  const int none = open(dir.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  EXPECT_FALSE(watch->NamesOtherThan(none));
  dir.WriteFile("log", "eins\n");
  EXPECT_TRUE(watch->Take());
  EXPECT_TRUE(watch->NamesOtherThan(none));
  watch->Rewatch();
  std::ofstream(dir / "log", std::ios::app) << "zwei\n";
  EXPECT_TRUE(watch->Take());
  close(none);
}

TEST(FileWatch, AMissingDirectoryCannotBeWatched) {
  testing_support::TempDir dir;
  EXPECT_FALSE(FileWatch::Open(dir / "fehlt/log"));
  // This reads the errno Open left, so nothing that may change it belongs between the two checks.
  EXPECT_EQ(errno, ENOENT);
}

}  // namespace
}  // namespace host::watch
