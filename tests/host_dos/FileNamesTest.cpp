/*
 * Tests splitting a path into directory, name and extension, and the upper-cased extension on its
 * own.
 */
#include "host/dos/FileNames.h"

#include <gtest/gtest.h>

namespace host::dos {
namespace {

// The directory runs through the last slash and the extension starts at the last dot after it, so
// the dot in /a.b/ does not count. A leading dot belongs to the name, but a final one is an
// extension of its own. Joined again, the three parts give the path.
TEST(FileNamesTest, SplitsTheHostWay) {
  struct Case {
    std::string path, directory, name, extension;
  } cases[] = {
      {"/home/u/my.notes.zip", "/home/u/", "my.notes", ".zip"},
      {"x.pcxx", "", "x", ".pcxx"},
      {"/a.b/readme", "/a.b/", "readme", ""},
      {".hidden", "", ".hidden", ""},
      {"dir/.hidden.txt", "dir/", ".hidden", ".txt"},
      {"name.", "", "name", "."},
      {"..", "", "..", ""},
      {"dir/", "dir/", "", ""},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    const PathParts parts = SplitPath(c.path);
    EXPECT_EQ(parts.directory, c.directory) << c.path;
    EXPECT_EQ(parts.name, c.name) << c.path;
    EXPECT_EQ(parts.extension, c.extension) << c.path;
  }
}

TEST(FileNamesTest, ExtensionIsUpperCasedAndWhole) {
  EXPECT_EQ(ExtensionOf("/tmp/my.notes.zip"), ".ZIP");
  EXPECT_EQ(ExtensionOf("x.pcxx"), ".PCXX");
  // The extension is not cut to three letters.
  EXPECT_NE(ExtensionOf("x.pcxx"), ".PCX");
  EXPECT_EQ(ExtensionOf("bild.Pcc"), ".PCC");
  EXPECT_EQ(ExtensionOf(".hidden"), "");
  EXPECT_EQ(ExtensionOf("/a.zip/readme"), "");
}

}  // namespace
}  // namespace host::dos
