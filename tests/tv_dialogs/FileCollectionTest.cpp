/*
 * Checks how a file collection reads a directory: order of entries, what the mask filters, prefix
 * search, and what remains when the heap budget or the entry limit is reached. The tests fill a
 * temporary directory, call read() with a path and a mask, and compare the names in list order.
 * read() returns false for an incomplete list but keeps the entries gathered so far.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "TempDir.h"
#include "host/dos/FindFiles.h"
#include "tv/FileCollection.h"
#include "tv/FrameworkState.h"
#include "tv/HeapBudget.h"

using testing_support::TempDir;
using tv::TFileCollection;

namespace {

std::vector<std::string> Names(const TFileCollection& files) {
  std::vector<std::string> names;
  for (int i = 0; i < files.count(); ++i) names.push_back(files.at(i).name);
  return names;
}

// The heap budget is shared framework state. Resetting it in a destructor also covers a test left
// early by a failed ASSERT, so later tests do not run under its budget.
struct BudgetGuard {
  ~BudgetGuard() { tv::State().Reset(); }
};

// A failed ASSERT returns from this helper only; the calling test goes on.
void CreateEmptyFile(const std::string& path) {
  const int fd = open(path.c_str(), O_CREAT | O_WRONLY, 0644);
  ASSERT_GE(fd, 0) << path;
  close(fd);
}

std::string Numbered(const char* format, int i) {
  char name[32];
  std::snprintf(name, sizeof name, format, i);
  return name;
}

TEST(FileCollection, ListsParentThenDirectoriesThenMatchingFiles) {
  TempDir dir;
  for (const char* name : {"b.txt", "C.TXT", "a.txt", "x.dat", ".versteckt"}) dir.WriteFile(name);
  for (const char* name : {"zeta", "Alpha", ".git"}) dir.MakeDir(name);
  TFileCollection files;
  EXPECT_TRUE(files.read(dir.Path(), "*.*"));
  // Names sort by byte value within directories and within files, so capitals come before small
  // letters. Names with a leading dot are left out under "*.*".
  EXPECT_EQ(Names(files), (std::vector<std::string>{"..", "Alpha", "zeta", "C.TXT", "a.txt", "b.txt", "x.dat"}));
  EXPECT_TRUE(files.read(dir.Path(), "*.txt"));
  // The mask ignores case, as C.TXT shows, and filters files only: the directories stay.
  EXPECT_EQ(Names(files), (std::vector<std::string>{"..", "Alpha", "zeta", "C.TXT", "a.txt", "b.txt"}));
  EXPECT_TRUE(files.read(dir.Path(), ".*"));
  // A mask with a leading dot brings in hidden names, for directories as well as files.
  EXPECT_EQ(Names(files), (std::vector<std::string>{"..", ".git", "Alpha", "zeta", ".versteckt"}));
}

TEST(FileCollection, RootHasNoParentEntry) {
  TFileCollection files;
  files.read("/", "*.*");
  for (int i = 0; i < files.count(); ++i) EXPECT_NE(files.at(i).name, "..");
}

TEST(FileCollection, FindsPrefixWithoutRegardToCase) {
  TempDir dir;
  for (const char* name : {"Bericht.txt", "bild.pcx", "über.txt"}) dir.WriteFile(name);
  TFileCollection files;
  files.read(dir.Path(), "*.*");
  // The list is "..", "Bericht.txt", "bild.pcx", "über.txt". "BI" passes over index 1 and finds 2,
  // and "Ü" shows that case is ignored beyond ASCII too.
  EXPECT_EQ(files.findPrefix("BI"), 2);
  EXPECT_EQ(files.findPrefix("b"), 1);
  EXPECT_EQ(files.findPrefix("Ü"), 3);
  EXPECT_EQ(files.findPrefix("q"), -1);
}

TEST(FileCollection, StopsWhenTheHeapHasNoRoomAndKeepsWhatFitted) {
  TempDir dir;
  std::vector<std::string> expected;
  // Leading zeros make name order equal number order, so a shortened list can be compared with the
  // beginning of this one.
  for (int i = 0; i < 200; ++i) expected.push_back(Numbered("datei%03d.txt", i));
  for (const std::string& name : expected) dir.WriteFile(name);
  dir.MakeDir("unterordner");
  const std::string directory = dir.Path();
  const std::string mask = "*.*";
  TFileCollection files;
  BudgetGuard guard;

  // Too little for even one entry: the read fails with an empty list.
  tv::SetHeapBudget(tv::HeapInUse() + 100);
  EXPECT_FALSE(files.read(directory, mask));
  EXPECT_EQ(files.count(), 0);

  // Room for the search's own result and a few entries beyond it.
  std::size_t searchBytes = 0;
  {
    // The probe must be measured while it is alive and freed before the budget is set; the block's
    // end does that.
    const std::size_t before = tv::HeapInUse();
    const std::vector<host::dos::DirEntry> probe = host::dos::FindFiles(directory + mask, 0);
    searchBytes = tv::HeapInUse() - before;
  }
  tv::SetHeapBudget(tv::HeapInUse() + 4096 + searchBytes + 2048);
  EXPECT_FALSE(files.read(directory, mask));
  EXPECT_FALSE(tv::LowMemory()) << "the low-memory reserve stays for the warning";
  // The budget is lifted before the checks build vectors of their own.
  tv::State().Reset();
  ASSERT_GT(files.count(), 0);
  ASSERT_LT(files.count(), 200);
  const std::vector<std::string> kept(expected.begin(), expected.begin() + files.count());
  EXPECT_EQ(Names(files), kept) << "files come first, the parent entry last";
}

TEST(FileCollection, HoldsAtMostACollectionsWorthOfEntries) {
  TempDir dir;
  // The loop includes its bound, so there is one file more than a collection holds. The last file
  // and the parent entry find no room.
  for (int i = 0; i <= tv::kMaxCollectionSize; ++i) CreateEmptyFile(dir / Numbered("f%05d", i));
  TFileCollection files;
  EXPECT_FALSE(files.read(dir.Path(), "*.*"));
  ASSERT_EQ(files.count(), tv::kMaxCollectionSize);
  EXPECT_EQ(files.at(0).name, "f00000");
  EXPECT_EQ(files.at(tv::kMaxCollectionSize - 1).name, Numbered("f%05d", tv::kMaxCollectionSize - 1));
}

}  // namespace
