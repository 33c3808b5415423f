/*
 * Tests opening and reading files, first through File alone and then through BufferedReader on top
 * of it. OpenRead must accept only regular files and report the reason for a refusal in its error
 * argument. The reading tests cover short reads, files that shrink, a file in /proc that reports
 * size zero, and a read that fails.
 */
#include "host/dos/File.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "host/dos/BufferedReader.h"

namespace host::dos {
namespace {

using testing_support::TempDir;

std::string ReadAll(BufferedReader& reader) {
  std::string text;
  // The value stays an int until it is known not to be -1, so a 0xFF byte does not end the loop.
  for (int byte = reader.Get(); byte >= 0; byte = reader.Get()) text += static_cast<char>(byte);
  return text;
}

// Keeps a bound Unix socket open for as long as the test needs its name.
class BoundSocket {
 public:
  explicit BoundSocket(const std::string& path) : fd_(socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The structure was zeroed and the last byte is left out, so the name stays terminated. A
    // longer path would be cut to fit.
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    bound_ = bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  }
  ~BoundSocket() { close(fd_); }
  bool Bound() const { return bound_; }

 private:
  int fd_;
  bool bound_ = false;
};

TEST(FileTest, OpensRegularFilesCaseInsensitively) {
  TempDir dir;
  dir.WriteFile("Data.bin", "0123456789");
  int error = 0;
  std::optional<File> file = File::OpenRead(dir / "DATA.BIN", &error);
  ASSERT_TRUE(file) << std::strerror(error);
  EXPECT_EQ(file->Size(), 10);
  char buffer[16] = {};
  EXPECT_EQ(file->ReadAt(7, buffer, sizeof buffer), 3);
  EXPECT_EQ(std::string(buffer, 3), "789");
  // ReadAt does not move the position: after reading at 7, Read starts at 0, and two reads of four
  // bytes leave it at 8.
  EXPECT_EQ(file->Read(buffer, 4), 4);
  EXPECT_EQ(file->Read(buffer + 4, 4), 4);
  EXPECT_EQ(std::string(buffer, 8), "01234567");
  EXPECT_EQ(file->Position(), 8);
}

TEST(FileTest, RefusesEverythingButRegularFilesWithoutBlocking) {
  TempDir dir;
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);  // no writer: a blocking open would hang
  dir.MakeDir("folder");
  dir.Symlink("nowhere", "dangling");
  dir.Symlink("/dev/zero", "zero-link");
  // Must live through the loop below.
  const BoundSocket socket(dir / "socket");
  ASSERT_TRUE(socket.Bound());
  struct Case {
    std::string path;
    int error;
  } cases[] = {
      {dir / "fifo", ENODEV},      {dir / "FOLDER", EISDIR}, {"/dev/zero", ENODEV},
      {dir / "zero-link", ENODEV}, {dir / "socket", ENODEV}, {dir / "dangling", ENOENT},
      {dir / "missing", ENOENT},
  };
  for (const Case& c : cases) {
    int error = 0;
    EXPECT_FALSE(File::OpenRead(c.path, &error)) << c.path;
    // A link is judged by its target: zero-link gives ENODEV like the device itself, and dangling
    // gives ENOENT.
    EXPECT_EQ(error, c.error) << c.path;
  }
}

TEST(FileTest, ShrunkFileGivesShortReads) {
  TempDir dir;
  dir.WriteFile("shrinks", std::string(100, 'x'));
  std::optional<File> file = File::OpenRead(dir / "shrinks");
  ASSERT_TRUE(file);
  ASSERT_EQ(truncate((dir / "shrinks").c_str(), 40), 0);
  char buffer[100];
  // Of the 40 bytes left, ten lie after offset 30. An offset past the end gives 0, not an error.
  EXPECT_EQ(file->ReadAt(30, buffer, sizeof buffer), 10);
  EXPECT_EQ(file->ReadAt(60, buffer, sizeof buffer), 0);
  // The size follows the file as it is now, not as it was when opened.
  EXPECT_EQ(file->Size(), 40);
}

TEST(BufferedReaderTest, ReadsAcrossBufferBoundariesToTheEnd) {
  TempDir dir;
  std::string content;
  // Multiplying by 7 runs through all 256 byte values, so 0xFF is included and must not look like
  // the end.
  for (int i = 0; i < 1000; ++i) content += static_cast<char>(i * 7);
  dir.WriteFile("bytes", content);
  std::optional<File> file = File::OpenRead(dir / "bytes");
  ASSERT_TRUE(file);
  // 1000 bytes need fifteen full buffers of 64 and one of 40. Peek must not consume the first
  // byte, as ReadAll still expects it.
  BufferedReader reader(*file, 64);
  EXPECT_EQ(reader.Peek(), 0);
  EXPECT_EQ(ReadAll(reader), content);
  EXPECT_EQ(reader.Get(), -1);
  EXPECT_EQ(reader.Peek(), -1);
  EXPECT_FALSE(reader.Failed());
}

TEST(BufferedReaderTest, ReadsProcFileWhoseSizeIsZero) {
  std::optional<File> file = File::OpenRead("/proc/self/status");
  ASSERT_TRUE(file);
  // With a size of 0, the end can be found only by reading until nothing more comes.
  EXPECT_EQ(file->Size(), 0);
  BufferedReader reader(*file, 16);
  const std::string text = ReadAll(reader);
  EXPECT_EQ(text.rfind("Name:", 0), 0u);
  EXPECT_NE(text.find("\nPid:"), std::string::npos);
  EXPECT_EQ(text.back(), '\n');
  EXPECT_FALSE(reader.Failed());
}

TEST(BufferedReaderTest, ReadErrorEndsReadingAsFailed) {
  TempDir dir;
  dir.WriteFile("f", "abc");
  std::optional<File> file = File::OpenRead(dir / "f");
  ASSERT_TRUE(file);
  file->Seek(-1);  // pread fails with EINVAL
  BufferedReader reader(*file);
  EXPECT_EQ(reader.Get(), -1);
  // Get returns -1 both at the end and after an error; only Failed tells them apart.
  EXPECT_TRUE(reader.Failed());
  EXPECT_EQ(reader.Get(), -1);
}

}  // namespace
}  // namespace host::dos
