/*
 * Checks that pictures are written as binary PPM, directly through WritePpm and through
 * WriteSnapshotIfRequested, which takes its path from VELUTIX_SNAPSHOT. The fixture gives each
 * test its own temporary directory and clears the variable afterwards, as the environment outlives
 * a test. Failures are provoked with a missing directory, a FIFO without a reader and a
 * process-wide limit on file size.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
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
  EXPECT_EQ(ReadAll(Path("a.ppm")), std::string("P6\n2 1\n255\n\x01\x02\x03\xFA\xFB\xFC", 17));
}

TEST_F(SnapshotTest, TheSettingNamesTheFileAndEachPictureReplacesTheLast) {
  ::setenv("VELUTIX_SNAPSHOT", Path("shown.ppm").c_str(), 1);
  WriteSnapshotIfRequested(RgbImage{1, 1, {9, 9, 9}});
  // The first picture takes 14 bytes and this one 17, so a size of 17 shows replacement; appending
  // would give 31.
  WriteSnapshotIfRequested(image_);
  EXPECT_EQ(ReadAll(Path("shown.ppm")).size(), 17u);
}

TEST_F(SnapshotTest, UnwritablePlacesFailWithoutBlocking) {
  EXPECT_FALSE(WritePpm(Path("missing/a.ppm"), image_));
  // Opening a FIFO to write normally waits for a reader, so a blocking open would hang the test.
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
  EXPECT_FALSE(WritePpm(Path("fifo"), image_));  // no reader
  ::setenv("VELUTIX_SNAPSHOT", Path("missing/b.ppm").c_str(), 1);
  WriteSnapshotIfRequested(image_);
  EXPECT_FALSE(std::filesystem::exists(Path("missing")));
}

// Writes fail beyond `bytes` in any file, as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    // SIGXFSZ ends the process by default; ignored, it lets the oversized write return an error
    // instead.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit drops: without privileges, the destructor could not raise a lowered hard
    // limit again.
    const rlimit limit{bytes, saved_.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit saved_{};
  void (*oldHandler_)(int);
};

TEST_F(SnapshotTest, AWriteThatFailsLeavesTheLastPictureWholeAndNoPartialFile) {
  ASSERT_TRUE(WritePpm(Path("a.ppm"), image_));
  const RgbImage large{100, 100, std::vector<std::uint8_t>(30000, 7)};
  {
    FileSizeLimit full(1000);
    EXPECT_FALSE(WritePpm(Path("a.ppm"), large));
    EXPECT_FALSE(WritePpm(Path("b.ppm"), large));
  }
  EXPECT_EQ(ReadAll(Path("a.ppm")).size(), 17u);
  // Only a.ppm may remain: b.ppm or a leftover temporary file would raise the count.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

}  // namespace
}  // namespace host::video
