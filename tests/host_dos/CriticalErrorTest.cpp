/*
 * Tests how host errors become critical error codes, and how the installed handler decides whether
 * an operation is tried again. ScriptedHandler stands in for the user: it answers from a list and
 * records the codes it was asked about. The WriteAll tests then run the same path through real
 * descriptors: a full device, a slow pipe and a broken one.
 */
#include "host/dos/CriticalError.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "host/dos/DeviceWrite.h"
#include "host/dos/UniqueFd.h"

namespace host::dos {
namespace {

// The code depends on all three inputs: ENOSPC on a write is 10 for a disk, 9 for a printer and 14
// for a character device. Code -1 marks errors that are not critical, for which CriticalErrorFor
// returns no value. Disk errors carry the drive C, the others zero.
TEST(CriticalErrorTest, CodeFromHostError) {
  using enum IoKind;
  using enum DeviceKind;
  struct Case {
    int errnoValue;
    IoKind io;
    DeviceKind device;
    int code;
    char drive;
  } cases[] = {
      {EIO, Read, Disk, 11, 'C'},
      {EIO, Write, Disk, 10, 'C'},
      {ENOSPC, Write, Disk, 10, 'C'},
      {ENOMEDIUM, Read, Disk, 2, 'C'},
      {ENXIO, Read, Disk, -1, 0},
      {ENOSPC, Write, Printer, 9, 0},
      {EIO, Write, Printer, 14, 0},
      {ENXIO, Write, Printer, 14, 0},
      {EPIPE, Write, Printer, -1, 0},
      {ENOSPC, Write, CharacterDevice, 14, 0},
      {EIO, Read, CharacterDevice, 14, 0},
      {ENOENT, Read, Disk, -1, 0},
      {EACCES, Write, Disk, -1, 0},
      {EINTR, Read, Disk, -1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CriticalErrorCodeFor(c.errnoValue, c.io, c.device), c.code) << c.errnoValue;
    const std::optional<CriticalError> error = CriticalErrorFor(c.errnoValue, c.io, c.device);
    ASSERT_EQ(error.has_value(), c.code >= 0) << c.errnoValue;
    if (error) {
      EXPECT_EQ(error->code, c.code);
      EXPECT_EQ(error->drive, c.drive);
    }
  }
}

// Installs a handler that answers from a script and records what it was asked.
class ScriptedHandler {
 public:
  explicit ScriptedHandler(std::vector<bool> answers) : answers_(std::move(answers)) {
    // The handler captures this, so it must not outlive the object; the destructor puts the
    // previous one back.
    previous_ = SetCriticalErrorHandler([this](const CriticalError& error) {
      asked_.push_back(error.code);
      // Once the script is used up the answer is false, so a retry loop still ends.
      const bool answer = next_ < answers_.size() && answers_[next_];
      ++next_;
      return answer;
    });
  }
  ~ScriptedHandler() { SetCriticalErrorHandler(std::move(previous_)); }
  const std::vector<int>& Asked() const { return asked_; }

 private:
  std::vector<bool> answers_;
  std::size_t next_ = 0;
  std::vector<int> asked_;
  CriticalErrorHandler previous_;
};

TEST(CriticalErrorTest, NoHandlerMeansFail) {
  EXPECT_FALSE(AskRetry(CriticalError{2, 'C'}));
  EXPECT_FALSE(ShouldRetry(EIO, IoKind::Read, DeviceKind::Disk));
}

TEST(CriticalErrorTest, HandlerDecidesOnlyForCriticalErrors) {
  const ScriptedHandler handler({true, false});
  // Asking the handler must leave errno as the caller had it.
  errno = EBADF;
  EXPECT_TRUE(ShouldRetry(EIO, IoKind::Read, DeviceKind::Disk));
  EXPECT_EQ(errno, EBADF);
  EXPECT_FALSE(ShouldRetry(ENOMEDIUM, IoKind::Read, DeviceKind::Disk));
  EXPECT_FALSE(ShouldRetry(ENOENT, IoKind::Read, DeviceKind::Disk));
  // ENOENT is missing here because the handler was not asked about it.
  EXPECT_EQ(handler.Asked(), (std::vector<int>{11, 2}));
}

TEST(DeviceWriteTest, RetriesWhileTheHandlerAsksThenFails) {
  const UniqueFd full(open("/dev/full", O_WRONLY | O_CLOEXEC));  // every write: ENOSPC
  ASSERT_TRUE(full.Valid());
  // Two retries, then a refusal: three attempts, each asking with code 9.
  const ScriptedHandler handler({true, true, false});
  EXPECT_FALSE(WriteAll(full.Get(), "job", DeviceKind::Printer));
  EXPECT_EQ(errno, ENOSPC);
  EXPECT_EQ(handler.Asked(), (std::vector<int>{9, 9, 9}));
}

TEST(DeviceWriteTest, WritesEverythingThroughAFullNonBlockingPipe) {
  int ends[2];
  ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
  const UniqueFd readEnd(ends[0]);
  UniqueFd writeEnd(ends[1]);
  // Only the write end is non-blocking. When the pipe is full a write gives EAGAIN, and WriteAll
  // must go on until the reader has made room.
  ASSERT_EQ(fcntl(writeEnd.Get(), F_SETFL, O_NONBLOCK), 0);
  const std::string data(256 * 1024, 'p');  // more than the pipe holds
  std::string received;
  std::thread reader([&] {
    char buffer[4096];
    ssize_t n;
    while ((n = read(readEnd.Get(), buffer, sizeof buffer)) > 0) {
      received.append(buffer, static_cast<std::size_t>(n));
    }
  });
  EXPECT_TRUE(WriteAll(writeEnd.Get(), data, DeviceKind::Printer));
  // Closing the last write end lets the reader see the end; without it, join would wait forever.
  writeEnd = UniqueFd();
  reader.join();
  EXPECT_EQ(received, data);
}

TEST(DeviceWriteTest, BrokenPipeFailsWithoutAsking) {
  int ends[2];
  ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
  close(ends[0]);
  const UniqueFd writeEnd(ends[1]);
  const ScriptedHandler handler({true});
  // Without this, the signal would end the process before write could return EPIPE.
  signal(SIGPIPE, SIG_IGN);
  EXPECT_FALSE(WriteAll(writeEnd.Get(), "x", DeviceKind::Printer));
  EXPECT_EQ(errno, EPIPE);
  // The script would have allowed a retry, so an empty list shows that the question never came up.
  EXPECT_TRUE(handler.Asked().empty());
}

}  // namespace
}  // namespace host::dos
