/*
 * Drives StreamSpool from a single thread: bytes go into a pipe first, whose usual buffer on Linux
 * has room for the 40000 of the larger tests, and Pump then moves them into the spool. The
 * descriptor goes to Open by move, so the test keeps only the write end. Want says how far to
 * read, the read-ahead is added on top, and a cap ends the stream early. Silence, end of stream
 * and read error must stay distinguishable through Ended and Error.
 */
#include "host/dos/StreamSpool.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include <gtest/gtest.h>

#include "TempDir.h"

namespace host::dos {
namespace {

using testing_support::TempDir;

// A pipe whose read end goes to the spool; the test writes into the other end.
struct Writer {
  UniqueFd readEnd, writeEnd;
  Writer() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) == 0) readEnd = UniqueFd(fds[0]), writeEnd = UniqueFd(fds[1]);
  }
  // ASSERT_EQ leaves only this function on a short write; the calling test goes on with the
  // failure recorded.
  void Write(const std::string& bytes) { ASSERT_EQ(write(writeEnd.Get(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
  // Assigning an empty UniqueFd closes the descriptor. The reader sees end of file only once no
  // write end is left open.
  void Close() { writeEnd = UniqueFd(); }
};

// ReadAt fills the buffer and returns how much it had, so the result is cut to that: 100 bytes
// asked at 5990 of 6000 give 10.
std::string Read(const StreamSpool& spool, std::uint64_t offset, std::size_t count) {
  std::string bytes(count, '\0');
  bytes.resize(spool.ReadAt(offset, bytes));
  return bytes;
}

std::string Pattern(std::size_t count) {
  std::string bytes;
  for (std::size_t i = 0; i < count; ++i) bytes += static_cast<char>('a' + i % 26);
  return bytes;
}

int EntriesIn(const std::string& directory) {
  int count = 0;
  if (DIR* dir = opendir(directory.c_str())) {
    while (const dirent* entry = readdir(dir))
      if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..") ++count;
    closedir(dir);
  }
  return count;
}

TEST(StreamSpool, ReadsOnlyAsFarAsWantedPlusTheReadAhead) {
  TempDir dir;
  Writer writer;
  const std::string sent = Pattern(40000);
  writer.Write(sent);
  auto spool = StreamSpool::Open(std::move(writer.readEnd), dir.Path(), 1000);
  ASSERT_TRUE(spool);
  EXPECT_TRUE(spool->Wanting());
  EXPECT_EQ(spool->Pump(), 1000u);
  EXPECT_FALSE(spool->Wanting());
  EXPECT_EQ(spool->Pump(), 0u);
  spool->Want(5000);
  // 5000 wanted plus 1000 of read-ahead allow 6000 in all, and 1000 are there already.
  EXPECT_EQ(spool->Pump(), 5000u);
  EXPECT_EQ(spool->Size(), 6000u);
  // Wanting less again reads nothing more.
  spool->Want(10);
  EXPECT_EQ(spool->Pump(), 0u);
  EXPECT_FALSE(spool->Ended());
  EXPECT_EQ(Read(*spool, 0, 6000), sent.substr(0, 6000));
  EXPECT_EQ(Read(*spool, 5990, 100), sent.substr(5990, 10));
  EXPECT_EQ(Read(*spool, 6000, 10), "");
}

TEST(StreamSpool, StopsAtTheCapWithWhatCameBeforeAndReadsNoMore) {
  TempDir dir;
  Writer writer;
  const std::string sent = Pattern(40000);
  writer.Write(sent);
  auto spool = StreamSpool::Open(std::move(writer.readEnd), dir.Path(), 1 << 20, 25000);
  ASSERT_TRUE(spool);
  // The wish is 11 below 2^64, so adding the read-ahead would pass 64 bits; the cap of 25000 is
  // the limit that must count.
  spool->Want(~std::uint64_t{0} - 10);
  EXPECT_EQ(spool->Pump(), 25000u);
  EXPECT_TRUE(spool->Ended());
  EXPECT_TRUE(spool->Capped());
  EXPECT_EQ(spool->Error(), 0);
  EXPECT_FALSE(spool->Wanting());
  // This write needs a read end that is still open, as a pipe without one raises SIGPIPE.
  writer.Write("mehr");
  EXPECT_EQ(spool->Pump(), 0u);
  EXPECT_EQ(Read(*spool, 24990, 100), sent.substr(24990, 10));
}

TEST(StreamSpool, TakesDataInPiecesWithoutWaitingAndTellsTheEndFromSilence) {
  TempDir dir;
  Writer writer;
  auto spool = StreamSpool::Open(std::move(writer.readEnd), dir.Path());
  ASSERT_TRUE(spool);
  EXPECT_EQ(spool->Pump(), 0u);  // a silent writer: no wait, no end
  EXPECT_FALSE(spool->Ended());
  writer.Write("ab");
  EXPECT_EQ(spool->Pump(), 2u);
  writer.Write("cd\n");
  writer.Close();
  EXPECT_EQ(spool->Pump(), 3u);
  EXPECT_TRUE(spool->Ended());
  EXPECT_EQ(spool->Error(), 0);
  EXPECT_FALSE(spool->Wanting());
  EXPECT_EQ(Read(*spool, 1, 100), "bcd\n");
}

TEST(StreamSpool, TheStreamIsReadWithoutBlockingAndGivenBackBlocking) {
  TempDir dir;
  Writer writer;
  // A duplicate shares the file status flags with the original, so O_NONBLOCK shows here too, and
  // it outlives the spool.
  const UniqueFd shared(fcntl(writer.readEnd.Get(), F_DUPFD_CLOEXEC, 0));
  {
    auto spool = StreamSpool::Open(std::move(writer.readEnd), dir.Path());
    ASSERT_TRUE(spool);
    EXPECT_TRUE(fcntl(shared.Get(), F_GETFL) & O_NONBLOCK);
  }
  EXPECT_FALSE(fcntl(shared.Get(), F_GETFL) & O_NONBLOCK);
}

TEST(StreamSpool, AWriterThatClosesAtOnceGivesAnEmptyEndedStream) {
  TempDir dir;
  Writer writer;
  writer.Close();
  auto spool = StreamSpool::Open(std::move(writer.readEnd), dir.Path());
  ASSERT_TRUE(spool);
  EXPECT_EQ(spool->Pump(), 0u);
  EXPECT_TRUE(spool->Ended());
  EXPECT_EQ(spool->Size(), 0u);
}

TEST(StreamSpool, AReadErrorEndsTheStreamWithItsErrno) {
  TempDir dir;
  // Linux opens a directory for reading but fails read() on it with EISDIR, which gives a read
  // error on demand.
  auto spool = StreamSpool::Open(UniqueFd(open(dir.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)), dir.Path());
  ASSERT_TRUE(spool);
  spool->Pump();
  EXPECT_TRUE(spool->Ended());
  EXPECT_EQ(spool->Error(), EISDIR);
}

TEST(StreamSpool, TheSpoolFileHasNoNameAndNoDirectoryMeansNoSpool) {
  TempDir dir;
  Writer writer;
  writer.Write("data");
  auto spool = StreamSpool::Open(std::move(writer.readEnd), dir.Path());
  ASSERT_TRUE(spool);
  spool->Pump();
  EXPECT_EQ(spool->Size(), 4u);
  EXPECT_EQ(EntriesIn(dir.Path()), 0);

  Writer other;
  // Cleared first, so that ENOENT can only come from the Open below.
  errno = 0;
  EXPECT_FALSE(StreamSpool::Open(std::move(other.readEnd), dir / "missing"));
  EXPECT_EQ(errno, ENOENT);
}

}  // namespace
}  // namespace host::dos
