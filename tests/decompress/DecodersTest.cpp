#include "decompress/Decoder.h"

#include <gtest/gtest.h>

#include "CompressedBy.h"
#include "decompress/Format.h"

namespace decompress {
namespace {

using decompress_testing::CompressedBy;
using decompress_testing::NumberedText;
using decompress_testing::TMemoryInput;

struct Tool {
  const char* command;
  Format format;
  bool concatenates;  // members made one after the other decompress as one text
  bool endMarked;     // data cut short is known as such
};
const Tool kTools[] = {
    {"gzip -c", Format::gzip, true, true},       {"bzip2 -c", Format::bzip2, true, true},
    {"xz -c", Format::xz, true, true},           {"xz --format=lzma -c", Format::lzma, false, true},
    {"zstd -q -c", Format::zstd, true, true},    {"lz4 -q -c", Format::lz4, true, true},
    {"compress -c -f", Format::lzw, false, false},
};

// All the decoder gives, read in pieces of an odd size.
std::string Decoded(Format format, const std::string& data, bool* damaged = nullptr) {
  TMemoryInput input(data, 1000);
  const std::unique_ptr<TDecoder> decoder = MakeDecoder(format, input);
  std::string text;
  char piece[777];
  while (const std::size_t got = decoder->Read(piece)) text.append(piece, got);
  if (damaged) *damaged = decoder->Damaged();
  return text;
}

TEST(Decoders, EachFormatIsKnownByItsFirstBytesAndGivesBackItsText) {
  const std::string text = NumberedText(20000);
  for (const Tool& tool : kTools) {
    SCOPED_TRACE(tool.command);
    const std::string data = CompressedBy(tool.command, text);
    EXPECT_EQ(Recognize({data.data(), std::min(data.size(), kHeadBytes)}), tool.format);
    bool damaged = true;
    EXPECT_EQ(Decoded(tool.format, data, &damaged), text);
    EXPECT_FALSE(damaged);
    if (tool.concatenates) {
      EXPECT_EQ(Decoded(tool.format, data + CompressedBy(tool.command, "zwei\n")), text + "zwei\n");
    }
    // Bytes after the last member that start none are not text (where the data marks its end).
    if (tool.endMarked) {
      EXPECT_EQ(Decoded(tool.format, data + std::string(16, '\0')), text);
    }
  }
}

TEST(Decoders, DataCutShortGivesTheTextBeforeAndSaysSo) {
  const std::string text = NumberedText(20000);
  for (const Tool& tool : kTools) {
    SCOPED_TRACE(tool.command);
    const std::string data = CompressedBy(tool.command, text);
    bool damaged = false;
    const std::string decoded = Decoded(tool.format, data.substr(0, data.size() * 2 / 3), &damaged);
    EXPECT_LT(decoded.size(), text.size());
    EXPECT_EQ(decoded, text.substr(0, decoded.size()));
    EXPECT_EQ(damaged, tool.endMarked);
  }
}

TEST(Recognition, TextAndLookAlikesAreNoFormat) {
  const std::string cases[] = {
      "",
      "Hallo Welt\n",
      std::string("\x1F\x8B", 2),             // too short for gzip
      std::string("\x1F\x8B\x07 method", 10),  // not deflate
      "BZh9 ist kein bzip2",
      "BZh0" + std::string("1AY&SY"),
      std::string("\x5D\x01\x02\x03\x04\x00\x00\x00\x00\x00\x00\x00\x00", 13),  // no dictionary size
      std::string("\x28\xB5\x2F", 3),
  };
  for (const std::string& head : cases) EXPECT_EQ(Recognize(head), Format::none) << head;
}

}  // namespace
}  // namespace decompress
