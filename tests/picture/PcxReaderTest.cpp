/*
 * Drives the PCX reader over small files made on the spot and records each pixel it hands out. The
 * order is fixed: open the file, reset the reader, then decode lines, with the pixels going
 * through State().PixelWriter into the shared list. Reading one more byte after a decode shows
 * where the stream stands, which proves that nothing was skipped or read ahead.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "PictureTestSupport.h"
#include "picture/PcxReader.h"
#include "picture/PictureState.h"

namespace picture {
namespace {

using testing::Bytes;
using testing::Concat;
using testing::PcxHeaderBytes;

struct Written {
  std::uint16_t column, line;
  std::uint8_t value;
  bool operator==(const Written&) const = default;
};

// Shared by all the tests here; SetUp empties it, so a test sees just its own pixels.
std::vector<Written> written;

void Record(std::uint16_t column, std::uint16_t line, std::uint8_t value) { written.push_back({column, line, value}); }

class PcxReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    written.clear();
    State().PixelWriter = Record;
  }
  // Runs before the members are destroyed, so the file is closed while its directory object still
  // exists. It also runs after tests in which no file was opened.
  void TearDown() override { ClosePcxFile(); }

  // Puts a 128-byte header before the data, so data index 0 is file offset 128, and leaves the
  // reader at that byte.
  void Open(std::uint16_t bytesPerLine, const Bytes& data) {
    testing::WriteFile(path_, Concat({PcxHeaderBytes({.bytesPerLine = bytesPerLine}), data}));
    ASSERT_TRUE(OpenPcxFile(path_, host_));
    ResetPcxReader();
  }

  // Must stay above path_, whose initialiser uses it; members are initialised in the order of
  // declaration.
  testing::TempDir dir_;
  std::string path_ = dir_.Path("picture.pcx");
  testing::RecordingHost host_;
};

TEST_F(PcxReaderTest, FilesThatCannotBeReadGiveTheReadErrorMessage) {
  struct Case {
    const char* what;
    void (*make)(const std::string& path);
  };
  // 127 bytes is one short of a header. The fifo has no writer, so an open that waits for one
  // would hang the test.
  const Case cases[] = {
      {"missing", [](const std::string&) {}},
      {"empty", [](const std::string& p) { testing::WriteFile(p, {}); }},
      {"127 bytes", [](const std::string& p) { testing::WriteFile(p, Bytes(127, 0x0A)); }},
      {"directory", [](const std::string& p) { std::filesystem::create_directory(p); }},
      {"fifo without writer", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string path = dir_.Path("case" + std::to_string(n++));
    c.make(path);
    // A fresh host for each case, so that exactly one message is expected every time.
    testing::RecordingHost host;
    EXPECT_FALSE(OpenPcxFile(path, host)) << c.what;
    EXPECT_FALSE(PcxFileIsOpen()) << c.what;
    EXPECT_EQ(host.messages, std::vector<std::string>{"Lesefehler beim Lesen der Datei!"}) << c.what;
  }
}

TEST_F(PcxReaderTest, AHeaderAloneOpensAndNamesResolveRegardlessOfCase) {
  testing::WriteFile(dir_.Path("bild.pcx"), PcxHeaderBytes({.bitsPerPixel = 1, .planes = 4, .bytesPerLine = 7}));
  ASSERT_TRUE(OpenPcxFile(dir_.Path("BILD.PCX"), host_));
  EXPECT_TRUE(host_.messages.empty());
  EXPECT_EQ(CurrentPcxHeader().BytesPerLine(), 7);
  ResetPcxReader();
  EXPECT_EQ(ReadPcxByte(), 0);  // past the end
}

TEST_F(PcxReaderTest, LiteralsRunsAndEmptyRuns) {
  // 05 literal; C0 99 an empty run whose data byte is consumed; BF literal; C3 C1 three
  // bytes C1; C1 FF one byte FF (how a value of C0h or more is stored).
  Open(6, {0x05, 0xC0, 0x99, 0xBF, 0xC3, 0xC1, 0xC1, 0xFF, 0x42});
  DecodePcxLine(9);
  const std::vector<Written> expected{{0, 9, 0x05}, {1, 9, 0xBF}, {2, 9, 0xC1},
                                      {3, 9, 0xC1}, {4, 9, 0xC1}, {5, 9, 0xFF}};
  EXPECT_EQ(written, expected);
  EXPECT_EQ(ReadPcxByte(), 0x42);  // nothing was read ahead
}

TEST_F(PcxReaderTest, ARunPastThePlaneLineEndKeepsItsExcessBytesInThatLine) {
  Open(4, {0xC6, 0xAA, 0x01, 0x02, 0x03, 0x04});
  DecodePcxLine(0);
  DecodePcxLine(1);
  const std::vector<Written> expected{{0, 0, 0xAA}, {1, 0, 0xAA}, {2, 0, 0xAA}, {3, 0, 0xAA}, {4, 0, 0xAA},
                                      {5, 0, 0xAA}, {0, 1, 0x01}, {1, 1, 0x02}, {2, 1, 0x03}, {3, 1, 0x04}};
  EXPECT_EQ(written, expected);
}

TEST_F(PcxReaderTest, ARunSplitBetweenTwoBlocksDecodesLikeAnyOther) {
  Bytes data;
  // The remainder keeps each value below C0h, so all 4096 bytes are literals and none starts a
  // run.
  for (int i = 0; i < 4096; ++i) data.push_back(static_cast<std::uint8_t>(i % 0xC0));
  data.push_back(0xC3);  // the last byte of the first 4097-byte block
  data.push_back(0x7E);  // the first byte of the next
  data.push_back(0x33);
  // 4096 literals and the run of three fill exactly one line.
  Open(4099, data);
  DecodePcxLine(0);
  ASSERT_EQ(written.size(), 4099u);
  EXPECT_EQ(written[4095], (Written{4095, 0, 4095 % 0xC0}));
  for (std::uint16_t column = 4096; column < 4099; ++column) EXPECT_EQ(written[column], (Written{column, 0, 0x7E}));
  EXPECT_EQ(ReadPcxByte(), 0x33);
}

TEST_F(PcxReaderTest, BytesPastTheEndOfATruncatedFileAreZero) {
  Open(8, {0xC2, 0x11, 0x22});
  DecodePcxLine(0);
  DecodePcxLine(1);
  std::vector<Written> expected{{0, 0, 0x11}, {1, 0, 0x11}, {2, 0, 0x22}};
  for (std::uint16_t column = 3; column < 8; ++column) expected.push_back({column, 0, 0});
  for (std::uint16_t column = 0; column < 8; ++column) expected.push_back({column, 1, 0});
  EXPECT_EQ(written, expected);
}

TEST_F(PcxReaderTest, ZeroBytesPerLineReadsNothing) {
  Open(0, {0x5A});
  for (std::uint16_t line = 0; line < 500; ++line) DecodePcxLine(line);
  EXPECT_TRUE(written.empty());
  EXPECT_EQ(ReadPcxByte(), 0x5A);
}

TEST_F(PcxReaderTest, ARunBeyondSixteenBitColumnsDoesNotWrapToTheLeftEdge) {
  // The literals fill columns 0 to 65532. The run of five would reach 65537, but just columns
  // 65533 to 65535 exist in 16 bits, so 65536 pixels are written in all.
  Bytes data(65533, 0x01);
  data.push_back(0xC5);
  data.push_back(0x77);
  Open(65535, data);
  DecodePcxLine(0);
  ASSERT_EQ(written.size(), 65536u);
  EXPECT_EQ(written.front(), (Written{0, 0, 0x01}));
  EXPECT_EQ(written[65533], (Written{65533, 0, 0x77}));
  EXPECT_EQ(written.back(), (Written{65535, 0, 0x77}));
}

TEST_F(PcxReaderTest, The256ColourPaletteIsTheLast768BytesAndLeavesThePosition) {
  Bytes palette(768);
  for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<std::uint8_t>(i * 7);
  // Three bytes precede the palette, so a reader that took it from a fixed place after the header
  // would get shifted colours.
  Open(2, Concat({{0x01, 0x02, 0x0C}, palette}));
  std::array<std::uint8_t, kPcx256PaletteSize> read{};
  EXPECT_TRUE(ReadPcx256Palette(read));
  EXPECT_TRUE(std::equal(read.begin(), read.end(), palette.begin()));
  EXPECT_EQ(ReadPcxByte(), 0x01);  // the stream still starts at offset 128
}

TEST_F(PcxReaderTest, AFileTooShortForItsPaletteGivesAGreyRamp) {
  Open(2, Bytes(500, 0x01));  // 628 bytes in all
  std::array<std::uint8_t, kPcx256PaletteSize> read{};
  EXPECT_FALSE(ReadPcx256Palette(read));
  EXPECT_EQ(read[0], 0);
  // In the ramp, entry n has n in all three components; this is the green of entry 200. The array
  // is filled although the call returns false.
  EXPECT_EQ(read[3 * 200 + 1], 200);
  EXPECT_EQ(read[3 * 255 + 2], 255);
  EXPECT_EQ(ReadPcxByte(), 0x01);
}

}  // namespace
}  // namespace picture
