/*
 * Checks reading by position in gzip data: text inflated stepwise with Advance must be readable
 * again at any offset below Known(). Each test compresses three texts into separate members, joins
 * them into one in-memory input and calls Advance until it returns 0. Random reads are then
 * compared with the original text, for intact data, a tight limit on access points, a corrupt
 * middle member and a cut-off end.
 */
#include "decompress/GzipAccess.h"

#include <random>

#include <gtest/gtest.h>

#include "CompressedBy.h"

namespace decompress {
namespace {

using decompress_testing::CompressedBy;
using decompress_testing::NumberedText;
using decompress_testing::TMemoryInput;

// Members of different levels, the middle one stored (deflate blocks without codes).
struct MultiMember {
  std::string texts[3] = {NumberedText(30000), NumberedText(20000, 30000), NumberedText(40000, 50000)};
  std::string members[3] = {CompressedBy("gzip -6 -c", texts[0]), CompressedBy("gzip -1 -c", texts[1]),
                            CompressedBy("gzip -9 -c", texts[2])};
  std::string Text() const { return texts[0] + texts[1] + texts[2]; }
  std::string Data() const { return members[0] + members[1] + members[2]; }
};

// Shrinks the buffer to the count the reader reports, so a read across the end shows up as a
// shorter string.
std::string ReadAt(TGzipAccess& access, std::uint64_t offset, std::size_t count) {
  std::string bytes(count, '\0');
  bytes.resize(access.ReadAt(offset, bytes));
  return bytes;
}

// Reads at random places, in no order, each compared with the text.
void ExpectRandomReads(TGzipAccess& access, const std::string& text, int reads) {
  // The fixed seed repeats the same sequence of places in every run.
  std::mt19937_64 random(42);
  for (int k = 0; k < reads; ++k) {
    // Known() must be above 0 here, or the modulo divides by zero.
    const std::uint64_t offset = random() % access.Known();
    const std::size_t count = 1 + random() % 70000;
    // Up to what is known so far.
    const std::size_t known = std::min<std::size_t>(count, access.Known() - offset);
    ASSERT_EQ(ReadAt(access, offset, count), text.substr(offset, known)) << "at " << offset;
  }
}

TEST(GzipAccess, ReadsAnyPlaceOfAMultiMemberFileAsThePlainDecompressionHasIt) {
  const MultiMember file;
  const std::string text = file.Text();
  TMemoryInput input(file.Data());
  TGzipAccess access(input, 64 * 1024);
  // Reads while it is being inflated, and after.
  while (access.Advance(300 * 1024) > 0) ExpectRandomReads(access, text, 3);
  EXPECT_TRUE(access.Ended());
  EXPECT_FALSE(access.Damaged());
  EXPECT_EQ(access.Known(), text.size());
  EXPECT_GE(access.Points(), 5u);
  ExpectRandomReads(access, text, 200);
  // Asks for 100 bytes where 5 are left and must get those 5.
  EXPECT_EQ(ReadAt(access, text.size() - 5, 100), text.substr(text.size() - 5));
  EXPECT_EQ(ReadAt(access, text.size(), 100), "");
}

TEST(GzipAccess, PointsAreThinnedToStayBoundedAndStillServe) {
  const MultiMember file;
  const std::string text = file.Text();
  TMemoryInput input(file.Data());
  TGzipAccess access(input, 1024, 4);
  while (access.Advance(1 << 20) > 0) {
  }
  EXPECT_EQ(access.Known(), text.size());
  EXPECT_LE(access.Points(), 4u);
  EXPECT_GE(access.Points(), 2u);
  ExpectRandomReads(access, text, 100);
}

TEST(GzipAccess, ACorruptMemberEndsTheTextAfterTheOnesBefore) {
  const MultiMember file;
  std::string corrupt = file.members[1];
  // After the ten bytes of the header: a block of the reserved type.
  for (std::size_t k = 10; k < 20; ++k) corrupt[k] = '\xFF';
  TMemoryInput input(file.members[0] + corrupt + file.members[2]);
  TGzipAccess access(input, 64 * 1024);
  while (access.Advance(1 << 20) > 0) {
  }
  EXPECT_TRUE(access.Ended());
  EXPECT_TRUE(access.Damaged());
  // The third member is intact, yet its text must not count.
  EXPECT_EQ(access.Known(), file.texts[0].size());
  ExpectRandomReads(access, file.texts[0], 50);
}

TEST(GzipAccess, DataCutShortShowsWhatCameBefore) {
  const MultiMember file;
  const std::string data = file.Data();
  TMemoryInput input(data.substr(0, data.size() - 1000));
  TGzipAccess access(input, 64 * 1024);
  while (access.Advance(1 << 20) > 0) {
  }
  EXPECT_TRUE(access.Damaged());
  // Strictly greater: part of the third text must come out although its member is incomplete.
  EXPECT_GT(access.Known(), file.texts[0].size() + file.texts[1].size());
  ExpectRandomReads(access, file.Text(), 50);
}

}  // namespace
}  // namespace decompress
