/*
 * Writes small pictures as PPM files into a fresh temporary directory and reads them back byte by
 * byte. The fixture makes the directory before each test and afterwards removes it along with the
 * environment setting, so neither leaks into the next test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/video/Snapshot.h"

namespace host::video {
namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class SnapshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "velutix-snapshot-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real name only after this
    // call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    ::unsetenv("VELUTIX_SNAPSHOT");
    std::filesystem::remove_all(dir_);
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }

  std::filesystem::path dir_;
  const RgbImage image_{2, 1, {1, 2, 3, 250, 251, 252}};
};

TEST_F(SnapshotTest, APictureIsWrittenAsBinaryPpm) {
  ASSERT_TRUE(WritePpm(Path("a.ppm"), image_));
  // The length is 3 + 4 + 4 header bytes plus 2 pixels of 3 bytes, 17 in all.
  EXPECT_EQ(ReadAll(Path("a.ppm")), std::string("P6\n2 1\n255\n\x01\x02\x03\xFA\xFB\xFC", 17));
}

TEST_F(SnapshotTest, TheSettingNamesTheFileAndEachPictureReplacesTheLast) {
  ::setenv("VELUTIX_SNAPSHOT", Path("shown.ppm").c_str(), 1);
  WriteSnapshotIfRequested(RgbImage{1, 1, {9, 9, 9}});
  WriteSnapshotIfRequested(image_);
  EXPECT_EQ(ReadAll(Path("shown.ppm")).size(), 17u);
}

TEST_F(SnapshotTest, UnwritablePlacesFailWithoutBlocking) {
  EXPECT_FALSE(WritePpm(Path("missing/a.ppm"), image_));
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
  // A plain blocking open of a FIFO for writing would wait for a reader and hang the test.
  EXPECT_FALSE(WritePpm(Path("fifo"), image_));  // no reader
  ::setenv("VELUTIX_SNAPSHOT", Path("missing/b.ppm").c_str(), 1);
  WriteSnapshotIfRequested(image_);
  EXPECT_FALSE(std::filesystem::exists(Path("missing")));
}

}  // namespace
}  // namespace host::video
