#include "textview/ReadAhead.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "TempDir.h"
#include "host/dos/File.h"
#include "textview/FileTextSource.h"
#include "textview/TextLines.h"

namespace {

using textview::TReadAhead;

std::string RandomBytes(std::size_t size) {
  std::mt19937 random(3);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>('a' + random() % 26);
  return bytes;
}

// Whatever is taken is the file's bytes at that offset: whole blocks, the rest of one,
// none for the last few bytes of a block (read directly with what follows), and nothing
// past where reading ahead ends.
TEST(ReadAhead, TakesTheFilesBytesOrNothing) {
  const testing_support::TempDir dir;
  const std::string bytes = RandomBytes(3 * TReadAhead::kBlock + 1000);
  dir.WriteFile("data", bytes);
  const int fd = open((dir / "data").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  {
    TReadAhead ahead(fd, 100, bytes.size() - 500);
    const struct {
      std::uint64_t offset;
      std::size_t size;  // 0: nothing taken
    } kTakes[] = {{100, TReadAhead::kBlock},
                  {100 + TReadAhead::kBlock + 7, TReadAhead::kBlock - 7},
                  {100 + 3 * TReadAhead::kBlock - 10, 0},
                  {100 + 3 * TReadAhead::kBlock + 10, bytes.size() - 500 - (100 + 3 * TReadAhead::kBlock + 10)},
                  {bytes.size() - 500, 0},
                  {bytes.size() - 100, 0}};
    for (const auto& take : kTakes) {
      const std::string_view got = ahead.Take(take.offset);
      ASSERT_EQ(got.size(), take.size) << take.offset;
      EXPECT_EQ(got, std::string_view(bytes).substr(take.offset, take.size)) << take.offset;
    }
  }
  close(fd);
}

// Readers that went to sleep on a full ring wake as the caller takes blocks, and every
// block of a long range comes in order; a file cut short meanwhile gives nothing past
// its new end instead of waiting.
TEST(ReadAhead, ReadersWakeAndStopAtTheEnd) {
  const testing_support::TempDir dir;
  constexpr std::size_t kFileBlocks = 5 * TReadAhead::kBlocks;
  const std::string bytes = RandomBytes(kFileBlocks * TReadAhead::kBlock);
  for (const bool cut : {false, true}) {
    dir.WriteFile("data", bytes);
    const int fd = open((dir / "data").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    {
      TReadAhead ahead(fd, 0, bytes.size());
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      // The ring holds kBlocks; what follows is read after the cut.
      const std::uint64_t cutAt = TReadAhead::kBlocks * TReadAhead::kBlock + TReadAhead::kBlock / 2;
      if (cut) {
        ASSERT_EQ(ftruncate(fd, static_cast<off_t>(cutAt)), 0);
      }
      for (std::uint64_t at = 0; at < bytes.size(); at += TReadAhead::kBlock) {
        const std::string_view got = ahead.Take(at);
        const std::size_t expected = !cut || at + TReadAhead::kBlock <= cutAt ? TReadAhead::kBlock
                                     : at < cutAt                              ? cutAt - at
                                                                               : 0;
        ASSERT_EQ(got.size(), expected) << at;
        ASSERT_EQ(got, std::string_view(bytes).substr(at, expected)) << at;
      }
    }
    close(fd);
  }
}

// Counted far with the blocks read ahead, a file of CR LF lines (a CR last in a block
// now and then) has every line where a plain list of the starts has it.
TEST(ReadAhead, CountingFarFindsEveryLine) {
  const testing_support::TempDir dir;
  std::mt19937 random(5);
  std::string text;
  std::vector<std::uint64_t> starts;
  while (text.size() < 40u << 20) {
    starts.push_back(text.size());
    text += std::string(1 + random() % 120, 'x') + "\r\n";
  }
  dir.WriteFile("long.txt", text);
  auto file = host::dos::File::OpenRead(dir / "long.txt");
  ASSERT_TRUE(file);
  textview::TTextLines lines(std::make_unique<textview::TFileTextSource>(std::move(*file)), {});
  lines.Open();
  ASSERT_TRUE(lines.CountTo(starts.size(), [](std::uint64_t, std::uint64_t) { return true; }));
  ASSERT_EQ(lines.Count(), starts.size());
  for (std::size_t n = 0; n < starts.size(); n += 1 + random() % 5000) ASSERT_EQ(lines.StartOf(n), starts[n]) << n;
}

}  // namespace
