/*
 * Feeds a text source from a pipe or a descriptor that cannot be read, and checks when bytes reach
 * the spool, when growth and errors are announced, and when the descriptor is no longer watched.
 * Nothing arrives by itself: a test writes, then calls RunBackgroundWork to let the source read,
 * and compares size, text and callback counts.
 */
#include "textview/StreamTextSource.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TempDir.h"

namespace textview {
namespace {

using host::dos::StreamSpool;
using host::dos::UniqueFd;

// Holds both ends of the pipe, so the test decides when data comes and when the writer ends.
// Members are destroyed in reverse order, the source before the directory its spool was opened
// with.
struct PipedSource {
  testing_support::TempDir dir;
  UniqueFd writeEnd;
  std::unique_ptr<TStreamTextSource> source;
  int growths = 0;

  explicit PipedSource(std::uint64_t readAhead = StreamSpool::kReadAhead) {
    int fds[2];
    // A failure here or below leaves source null, which the tests assert before using it.
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    writeEnd = UniqueFd(fds[1]);
    auto spool = StreamSpool::Open(UniqueFd(fds[0]), dir.Path(), readAhead);
    if (!spool) return;
    source = std::make_unique<TStreamTextSource>(std::move(*spool));
    source->OnGrowth([this] { ++growths; });
  }
  void Write(const std::string& bytes) {
    ASSERT_EQ(write(writeEnd.Get(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  std::string Text() {
    std::string bytes(source->Size(), '\0');
    // Cut to what was really read, in case ReadAt gives less than Size().
    bytes.resize(source->ReadAt(0, bytes));
    return bytes;
  }
};

TEST(StreamTextSource, DataThatArrivesIsSpooledByTheLoopAndAnnounced) {
  PipedSource piped;
  ASSERT_TRUE(piped.source);
  tv::RunBackgroundWork();
  EXPECT_EQ(piped.growths, 0);
  piped.Write("erste\n");
  tv::RunBackgroundWork();
  EXPECT_EQ(piped.Text(), "erste\n");
  EXPECT_EQ(piped.growths, 1);
  EXPECT_FALSE(piped.source->Complete());
  piped.Write("zweite");
  // Assigning an empty descriptor closes the write end; the next run then finds both "zweite" and
  // the end, and announces them as one growth.
  piped.writeEnd = UniqueFd();
  tv::RunBackgroundWork();
  EXPECT_EQ(piped.Text(), "erste\nzweite");
  EXPECT_TRUE(piped.source->Complete());
  EXPECT_EQ(piped.growths, 2);
  // Ended: nothing left to watch.
  EXPECT_TRUE(tv::BackgroundDescriptors().empty());
}

TEST(StreamTextSource, AnEndlessWriterIsReadOnlyAsFarAsWantedAndThenNotWatched) {
  PipedSource piped(100);
  ASSERT_TRUE(piped.source);
  piped.Write(std::string(4000, 'y'));
  tv::RunBackgroundWork();
  EXPECT_EQ(piped.source->Size(), 100u);
  EXPECT_TRUE(tv::BackgroundDescriptors().empty());
  // The target is the wanted offset plus the read-ahead, not an addition to the present size: 1000
  // + 100 gives 1100, and later 2000 + 100 gives 2100.
  piped.source->Want(1000);
  EXPECT_EQ(tv::BackgroundDescriptors().size(), 1u);
  tv::RunBackgroundWork();
  EXPECT_EQ(piped.source->Size(), 1100u);
  EXPECT_TRUE(tv::BackgroundDescriptors().empty());
  piped.source->Want(2000);
  // Refresh reads without the loop and tells of the growth by its result, so the callback count
  // stays at 2.
  EXPECT_TRUE(piped.source->Refresh());
  EXPECT_EQ(piped.source->Size(), 2100u);
  EXPECT_EQ(piped.growths, 2);
}

TEST(StreamTextSource, AFailedReadEndsTheStreamAndIsToldOnce) {
  testing_support::TempDir dir;
  // A directory can be opened for reading, but read() on it fails with EISDIR, which gives a real
  // error without a mock.
  auto spool = StreamSpool::Open(UniqueFd(open(dir.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)), dir.Path());
  ASSERT_TRUE(spool);
  TStreamTextSource source(std::move(*spool));
  std::vector<int> errors;
  int growths = 0;
  source.OnError([&](int error) { errors.push_back(error); });
  source.OnGrowth([&] { ++growths; });
  tv::RunBackgroundWork();
  // The second run would repeat the error if the source were still reading.
  tv::RunBackgroundWork();
  EXPECT_TRUE(source.Complete());
  EXPECT_EQ(errors, std::vector<int>{EISDIR});
  // The end counts as a growth although no byte arrived.
  EXPECT_EQ(growths, 1);
}

}  // namespace
}  // namespace textview
