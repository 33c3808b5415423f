// Pictures of today's formats: encoded by ImageMagick, decoded by the picture module,
// compared pixel by pixel with ImageMagick's own decoding through the snapshot.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "PictureTestSupport.h"
#include "host/video/Snapshot.h"
#include "picture/PhotoDecoding.h"
#include "picture/PhotoFormat.h"
#include "picture/PhotoRows.h"
#include "picture/ShowPhoto.h"

namespace picture {
namespace {

using host::video::RgbImage;
using testing::Bytes;
using testing::RecordingHost;
using testing::TempDir;

// Gives 0 to 6 for coordinates from 0 up, an index into the seven colours of Source. At (3, 2) it
// is (1 + 5 + 6) % 7 = 5.
int Pattern(int x, int y) { return (x / 3 + y / 2 * 5 + x * y) % 7; }

// The default width of 61 is no multiple of four, so the BMP fixtures have rows that end in
// padding bytes.
RgbImage Source(int width = 61, int height = 37) {
  return testing::MakeImage(
      width, height,
      {{0, 0, 0}, {255, 255, 255}, {200, 30, 40}, {20, 180, 60}, {10, 40, 220}, {128, 128, 0}, {90, 10, 150}}, Pattern);
}

// Runs ImageMagick's own binary; false when it fails.
bool Convert(const TempDir& dir, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "convert-im6.q16");
  return testing::RunFilter(arguments, "/dev/null", dir.Path("convert.out"));
}

// A PPM of 16 bits a component narrowed to 8, rounded.
RgbImage ReadPpm16(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxValue = 0;
  RgbImage image;
  in >> magic >> image.width >> image.height >> maxValue;
  // Takes the single white-space byte after the maximum value; left in place it would shift every
  // 16-bit sample by one byte.
  in.get();
  if (magic != "P6" || maxValue != 65535) throw std::runtime_error("not a 16-bit PPM: " + path);
  // The extra parentheses keep this from being parsed as a function declaration.
  const Bytes wide((std::istreambuf_iterator<char>(in)), {});
  // Samples are big-endian. 257 maps 65535 to 255, and adding 128 first rounds: 32768 gives 128,
  // while 32767 gives 127.
  for (std::size_t i = 0; i + 1 < wide.size(); i += 2)
    image.rgb.push_back(static_cast<std::uint8_t>(((wide[i] << 8 | wide[i + 1]) + 128) / 257));
  return image;
}

// ImageMagick's reading of a file, at 16 bits (its own narrowing to 8 cuts off rather
// than rounds).
RgbImage DecodedByImageMagick(const TempDir& dir, const std::string& file, std::vector<std::string> after = {}) {
  const std::string ppm = dir.Path("magick.ppm");
  std::vector<std::string> arguments{file};
  // ImageMagick applies an operator such as -flatten to images already read, so these options
  // follow the input file.
  arguments.insert(arguments.end(), after.begin(), after.end());
  arguments.insert(arguments.end(), {"-depth", "16", "ppm:" + ppm});
  if (!Convert(dir, arguments)) throw std::runtime_error("convert-im6.q16 cannot read " + file);
  return ReadPpm16(ppm);
}

// Asks for a snapshot during its own lifetime by naming a file in an environment variable. It has
// to exist before ShowPhoto is called. The variable belongs to the whole process, so two of these
// must not overlap.
class Snapshot {
 public:
  explicit Snapshot(const TempDir& dir) : path_(dir.Path("snapshot.ppm")) {
    // Removes a leftover of an earlier run, so that Taken() tells of a file written since
    // construction.
    std::remove(path_.c_str());
    ::setenv("VELUTIX_SNAPSHOT", path_.c_str(), 1);
  }
  ~Snapshot() { ::unsetenv("VELUTIX_SNAPSHOT"); }
  bool Taken() const { return std::ifstream(path_).good(); }
  RgbImage Image() const { return testing::ReadPpm(path_); }

 private:
  std::string path_;
};

// Compares just the common length of the two images and ignores their sizes, so a caller that
// cares about those checks them separately.
int LargestDifference(const RgbImage& a, const RgbImage& b) {
  int largest = 0;
  for (std::size_t i = 0; i < a.rgb.size() && i < b.rgb.size(); ++i)
    largest = std::max(largest, std::abs(a.rgb[i] - b.rgb[i]));
  return largest;
}

// The name needs a dot and one of the known upper-case extensions, since the result is
// dereferenced without a test.
PhotoFormat FormatOf(const std::string& name) { return *PhotoFormatOf(name.substr(name.rfind('.'))); }

struct Fixture {
  std::string name;                   // its extension names its format
  std::vector<std::string> encoding;  // ImageMagick's options before the output
  // The largest difference allowed in a single colour component; 0 demands identical pixels.
  int tolerance = 0;
  std::vector<std::string> reference = {};  // ImageMagick's options when it decodes for comparison
};

// Lossless formats must match exactly, lossy ones within 24. ALPHA.PNG is transparent up to column
// 19, half so up to 39 and opaque beyond; blending over black may round differently, hence its
// tolerance of 1. The first entry is also used by itself in a later test.
const Fixture kFixtures[] = {
    {"RGB.PNG", {}},
    {"PALETTE.PNG", {"-colors", "7"}, 0, {}},
    {"GREY16.PNG", {"-colorspace", "gray", "-depth", "16"}},
    {"INTERLACED.PNG", {"-interlace", "PNG"}},
    {"ALPHA.PNG",
     {"-alpha", "set", "-channel", "A", "-fx", "i<20?0:(i<40?0.5:1)"},
     1,
     {"-background", "black", "-flatten"}},
    {"PHOTO.JPG", {"-quality", "92"}, 24},
    {"GREY.JPEG", {"-colorspace", "gray", "-quality", "92"}, 24},
    {"PLAIN.GIF", {}},
    {"INTERLACED.GIF", {"-interlace", "GIF"}},
    {"TRANSPARENT.GIF", {"-transparent", "rgb(200,30,40)"}, 0, {"-background", "black", "-flatten"}},
    {"RGB24.BMP", {"-type", "TrueColor", "BMP3:"}},
    {"PALETTE8.BMP", {"-type", "Palette", "BMP3:"}},
    {"MONO.BMP", {"-monochrome", "BMP3:"}},
    {"RGB565.BMP", {"-define", "bmp:subtype=RGB565", "BMP:"}},
    {"LOSSLESS.WEBP", {"-define", "webp:lossless=true"}},
    {"LOSSY.WEBP", {"-quality", "95"}, 24},
};

// The fixture written by ImageMagick; its path.
std::string Encode(const TempDir& dir, const Fixture& fixture) {
  const std::string source = dir.Path("source.ppm");
  host::video::WritePpm(source, Source());
  const std::string path = dir.Path(fixture.name);
  std::vector<std::string> arguments{source};
  arguments.insert(arguments.end(), fixture.encoding.begin(), fixture.encoding.end());
  // A "BMP3:" option is the output's format prefix.
  if (!arguments.back().ends_with(':')) arguments.push_back("");
  // With a prefix this yields "BMP3:<path>" as one argument. Otherwise the empty string just added
  // becomes the path, which would else be glued to the last option or, for RGB.PNG, to the source
  // name.
  arguments.back() += path;
  if (!Convert(dir, arguments)) throw std::runtime_error("convert-im6.q16 cannot write " + path);
  return path;
}

TEST(PhotoTest, TheSnapshotHoldsWhatImageMagickDecodes) {
  for (const Fixture& fixture : kFixtures) {
    SCOPED_TRACE(fixture.name);
    const TempDir dir;
    const std::string path = Encode(dir, fixture);
    const RgbImage expected = DecodedByImageMagick(dir, path, fixture.reference);
    // Created after the encoding and before ShowPhoto, which is the call that has to see the
    // variable.
    const Snapshot snapshot(dir);
    RecordingHost host;
    ShowPhoto(host, path, FormatOf(fixture.name));
    // The streamed front() is evaluated just when the assertion fails, and then the list is not
    // empty.
    ASSERT_TRUE(host.messages.empty()) << host.messages.front();
    const RgbImage shown = snapshot.Image();
    // Sizes come first because LargestDifference would pass over missing rows.
    ASSERT_EQ(shown.width, expected.width);
    ASSERT_EQ(shown.height, expected.height);
    EXPECT_LE(LargestDifference(shown, expected), fixture.tolerance);
    // What went to the screen must be the very picture in the snapshot.
    EXPECT_EQ(host.screen.rgb, shown.rgb);
  }
}

TEST(PhotoTest, ShownInItsOwnProportionsWithTheFrameworkShutDownMeanwhile) {
  const TempDir dir;
  const std::string path = Encode(dir, kFixtures[0]);
  RecordingHost host;
  ShowPhoto(host, path, PhotoFormat::Png);
  // Start-up mirrors shutdown in reverse order, with the wait for a key between them.
  const std::vector<std::string> expected{"DoneSysError", "DoneEvents", "DoneVideo",  "DoneMemory",  "WaitForKey",
                                          "InitMemory",   "InitVideo",  "InitEvents", "InitSysError"};
  EXPECT_EQ(host.calls, expected);
  EXPECT_EQ(host.shape, host::video::PictureShape::OwnProportions);
}

// A row black but for a span gives the picture the whole row gives, kept at its size or
// reduced: a small frame on a large canvas is collected in time of the frame.
TEST(PhotoTest, RowsBlackButForASpanAreCollectedAsWholeRows) {
  const struct {
    int width, height;
    PhotoSize shown;
  } kSizes[] = {{7, 5, {7, 5}}, {40, 30, {13, 9}}, {1000, 12, {3, 2}}};
  unsigned seed = 1;
  // The unsigned seed wraps without harm, and the shift leaves 24 bits, so the cast to int cannot
  // turn negative. The range must be above zero. A fixed first seed makes each run draw the same
  // rows.
  const auto next = [&seed](int range) { return static_cast<int>((seed = seed * 1103515245 + 12345) >> 8) % range; };
  for (const auto& size : kSizes) {
    PhotoRows whole(size.width, size.height, size.shown), spans(size.width, size.height, size.shown);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(size.width) * 3);
    for (int y = 0; y < size.height; ++y) {
      // The span is half open, with 0 <= from <= to <= width. It may be empty: from = width leaves
      // a range of 1, so to equals from.
      const int from = next(size.width + 1), to = from + next(size.width - from + 1);
      // The buffer is reused, so the last row's span has to be blacked out, or the two collectors
      // would be given different rows.
      std::fill(row.begin(), row.end(), 0);
      for (int i = from * 3; i < to * 3; ++i) row[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(next(256));
      whole.PutRgb(row.data());
      spans.PutRgb(row.data(), from, to);
    }
    EXPECT_EQ(spans.Take().rgb, whole.Take().rgb) << size.width;
  }
}

TEST(PhotoTest, AnAnimatedGifShowsItsFirstFrame) {
  const TempDir dir;
  const std::string source = dir.Path("source.ppm");
  host::video::WritePpm(source, Source());
  const std::string path = dir.Path("ANIMATED.GIF");
  // The second frame is the negative of the first, so showing the wrong one changes the colours
  // clearly. The parentheses are separate arguments that ImageMagick itself interprets.
  ASSERT_TRUE(Convert(dir, {source, "(", source, "-negate", ")", path}));
  // "[0]" makes ImageMagick read just the first frame.
  const RgbImage expected = DecodedByImageMagick(dir, path + "[0]");
  const Snapshot snapshot(dir);
  RecordingHost host;
  ShowPhoto(host, path, PhotoFormat::Gif);
  EXPECT_EQ(snapshot.Image().rgb, expected.rgb);
}

// A file that cannot be opened gives an empty result.
Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Damaged files: cut short, bytes overwritten inside, or not what the name says.
TEST(PhotoTest, AFileThatCannotBeReadGivesOneErrorBoxAndLeavesTheDesktop) {
  for (const Fixture& fixture : kFixtures) {
    SCOPED_TRACE(fixture.name);
    const TempDir dir;
    const Bytes whole = ReadBytes(Encode(dir, fixture));
    Bytes scrambled = whole;
    for (std::size_t i = scrambled.size() / 3; i < scrambled.size() * 2 / 3; ++i) scrambled[i] = 0xA5 ^ (i & 0x3F);
    const std::vector<std::pair<std::string, Bytes>> damaged{
        {"cut short", Bytes(whole.begin(), whole.begin() + static_cast<long>(whole.size() * 3 / 5))},
        {"scrambled", scrambled},
        {"text", Bytes{'H', 'a', 'l', 'l', 'o', ',', ' ', 'W', 'e', 'l', 't', '\n'}},
        {"empty", {}}};
    for (const auto& [kind, bytes] : damaged) {
      // A scrambled BMP still is one, its pixels just other colours; so is lossy WebP,
      // whose data carries no check, and the grey JPEG, whose scrambled data still decodes
      // (libjpeg only warns of stray bytes before the next marker).
      if (kind == "scrambled" &&
          (fixture.name.ends_with(".BMP") || fixture.name == "LOSSY.WEBP" || fixture.name == "GREY.JPEG"))
        continue;
      SCOPED_TRACE(kind);
      const std::string path = dir.Path("DAMAGED" + fixture.name.substr(fixture.name.rfind('.')));
      testing::WriteFile(path, bytes);
      const Snapshot snapshot(dir);
      RecordingHost host;
      ShowPhoto(host, path, FormatOf(fixture.name));
      EXPECT_EQ(host.calls, std::vector<std::string>{"MessageBox"});
      EXPECT_EQ(host.messages, std::vector<std::string>{std::string(kUnreadablePhotoText)});
      EXPECT_FALSE(snapshot.Taken());
    }
  }
}

// A photo of several hundred kilobytes is read in more than one block; cut short past
// the first block, it is still refused.
TEST(PhotoTest, AJpegLongerThanOneReadIsDecodedWholeAndRefusedWhenCutShort) {
  const TempDir dir;
  const std::string path = dir.Path("PLASMA.JPG");
  ASSERT_TRUE(Convert(dir, {"-seed", "3", "-size", "900x700", "plasma:fractal", "-quality", "97", path}));
  const Bytes whole = ReadBytes(path);
  // 2 << 18 is 524288 bytes.
  ASSERT_GT(whole.size(), 2u << 18);
  // Has to be decoded now, since the same path is overwritten with the shortened file below.
  const RgbImage expected = DecodedByImageMagick(dir, path);
  {
    const Snapshot snapshot(dir);
    RecordingHost host;
    ShowPhoto(host, path, PhotoFormat::Jpeg);
    ASSERT_TRUE(host.messages.empty());
    EXPECT_LE(LargestDifference(snapshot.Image(), expected), 24);
  }
  testing::WriteFile(path, Bytes(whole.begin(), whole.begin() + static_cast<long>(whole.size() * 4 / 5)));
  RecordingHost host;
  ShowPhoto(host, path, PhotoFormat::Jpeg);
  EXPECT_EQ(host.messages, std::vector<std::string>{std::string(kUnreadablePhotoText)});
}

// A warning is not damage: stray bytes before a marker leave the picture as it is.
TEST(PhotoTest, AJpegWithStrayBytesBeforeAMarkerIsShown) {
  const TempDir dir;
  const Fixture photo{"PHOTO.JPG", {"-quality", "92"}, 24};
  const std::string path = Encode(dir, photo);
  const RgbImage expected = DecodedByImageMagick(dir, path);
  Bytes bytes = ReadBytes(path);
  ASSERT_EQ(bytes[bytes.size() - 2], 0xFF);  // the end-of-image marker
  bytes.insert(bytes.end() - 2, {0x12, 0x34, 0x56});
  testing::WriteFile(path, bytes);
  const Snapshot snapshot(dir);
  RecordingHost host;
  ShowPhoto(host, path, PhotoFormat::Jpeg);
  ASSERT_TRUE(host.messages.empty());
  EXPECT_LE(LargestDifference(snapshot.Image(), expected), 24);
}

// Stores the low 16 bits, high byte first; both bytes must already exist.
void PutBig16(Bytes& bytes, std::size_t at, std::uint32_t value) {
  bytes[at] = static_cast<std::uint8_t>(value >> 8);
  bytes[at + 1] = static_cast<std::uint8_t>(value);
}
void PutBig32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  PutBig16(bytes, at, value >> 16);
  PutBig16(bytes, at + 2, value & 0xFFFF);
}
// Low byte first: 20000 is 4E20h and is stored as 20h, 4Eh.
void PutLittle16(Bytes& bytes, std::size_t at, std::uint32_t value) {
  bytes[at] = static_cast<std::uint8_t>(value);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// Header sizes made huge in small files: refused before a pixel is decoded.
TEST(PhotoTest, APictureOfMoreThan268MillionPixelsIsRefusedAtOnce) {
  const TempDir dir;
  Bytes png = ReadBytes(Encode(dir, {"BOMB.PNG", {}}));
  PutBig32(png, 16, 65535);  // IHDR: width and height, then its CRC
  PutBig32(png, 20, 65535);
  // The checksum covers the 4-byte chunk type and 13 data bytes from offset 12. With a stale one
  // the file would count as damaged, and the size limit would not be what is tested.
  PutBig32(png, 29, static_cast<std::uint32_t>(crc32(0, &png[12], 17)));
  Bytes gif = ReadBytes(Encode(dir, {"BOMB.GIF", {}}));
  PutLittle16(gif, 6, 65535);  // the logical screen
  PutLittle16(gif, 8, 65535);
  Bytes bmp = ReadBytes(Encode(dir, {"BOMB.BMP", {"BMP3:"}}));
  // Both BMP sizes are 32-bit fields. Writing the lower halves is enough, as the small source
  // leaves the upper ones zero.
  PutLittle16(bmp, 18, 20000);  // 20000 x 20000
  PutLittle16(bmp, 22, 20000);
  Bytes jpeg = ReadBytes(Encode(dir, {"BOMB.JPG", {}}));
  // Starts behind the two-byte start marker; the bound i + 8 is the last byte written below. After
  // the marker come two length bytes and the precision, which puts the height at i + 5.
  for (std::size_t i = 2; i + 8 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {  // the frame header: height, width
      PutBig16(jpeg, i + 5, 20000);                // libjpeg itself goes to 65500
      PutBig16(jpeg, i + 7, 20000);
      break;
    }
  }
  for (const auto& [name, bytes] : std::vector<std::pair<std::string, Bytes>>{
           {"BOMB.PNG", png}, {"BOMB.GIF", gif}, {"BOMB.BMP", bmp}, {"BOMB.JPG", jpeg}}) {
    SCOPED_TRACE(name);
    testing::WriteFile(dir.Path(name), bytes);
    // The status tells a refusal by size from damage; ShowPhoto gives the same text for both.
    EXPECT_EQ(DecodePhotoFile(dir.Path(name), FormatOf(name), {}).status, DecodeStatus::TooLarge);
    RecordingHost host;
    ShowPhoto(host, dir.Path(name), FormatOf(name));
    EXPECT_EQ(host.messages, std::vector<std::string>{std::string(kUnreadablePhotoText)});
  }
}

void PutLittle32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  PutLittle16(bytes, at, value & 0xFFFF);
  PutLittle16(bytes, at + 2, value >> 16);
}

Bytes PngChunk(const char* type, const Bytes& data) {
  Bytes chunk(8, 0);
  PutBig32(chunk, 0, static_cast<std::uint32_t>(data.size()));
  chunk.insert(chunk.begin() + 4, type, type + 4);
  chunk.resize(8);
  chunk.insert(chunk.end(), data.begin(), data.end());
  chunk.resize(chunk.size() + 4);
  PutBig32(chunk, chunk.size() - 4, static_cast<std::uint32_t>(crc32(0, &chunk[4], static_cast<uInt>(data.size() + 4))));
  return chunk;
}

// 69 bytes whose header claims 2147483647 x 2147483647 RGBA pixels.
Bytes HugePng() {
  Bytes header(13, 0);
  PutBig32(header, 0, 0x7FFFFFFF);
  PutBig32(header, 4, 0x7FFFFFFF);
  header[8] = 8;  // bits a component
  header[9] = 6;  // RGBA
  Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (const Bytes& chunk : {PngChunk("IHDR", header), PngChunk("IDAT", Bytes(12, 0)), PngChunk("IEND", {})})
    png.insert(png.end(), chunk.begin(), chunk.end());
  return png;
}

// The frame header (SOFn) of a JPEG set to 16383 x 16383.
Bytes HugeJpeg(Bytes jpeg, std::uint8_t frameMarker) {
  for (std::size_t i = 2; i + 8 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == frameMarker) {
      PutBig16(jpeg, i + 5, 16383);
      PutBig16(jpeg, i + 7, 16383);
      return jpeg;
    }
  }
  throw std::runtime_error("no frame header");
}

// The logical screen and the first frame of a GIF set to 16383 x 16383.
Bytes HugeGif(Bytes gif) {
  PutLittle16(gif, 6, 16383);
  PutLittle16(gif, 8, 16383);
  std::size_t at = 13 + ((gif[10] & 0x80) ? 3u << ((gif[10] & 7) + 1) : 0);
  while (gif[at] == 0x21) {  // extensions: label, then sub-blocks up to an empty one
    at += 2;
    while (gif[at] != 0) at += gif[at] + 1u;
    ++at;
  }
  PutLittle16(gif, at + 5, 16383);
  PutLittle16(gif, at + 7, 16383);
  return gif;
}

Bytes RiffChunk(const char* type, Bytes data) {
  Bytes chunk(type, type + 4);
  chunk.resize(8);
  PutLittle32(chunk, 4, static_cast<std::uint32_t>(data.size()));
  if (data.size() % 2 != 0) data.push_back(0);
  chunk.insert(chunk.end(), data.begin(), data.end());
  return chunk;
}

Bytes Riff(const std::vector<Bytes>& chunks, std::uint32_t claimed = 0) {
  Bytes riff{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E', 'B', 'P'};
  for (const Bytes& chunk : chunks) riff.insert(riff.end(), chunk.begin(), chunk.end());
  PutLittle32(riff, 4, claimed != 0 ? claimed : static_cast<std::uint32_t>(riff.size() - 8));
  return riff;
}

Bytes ExtendedHeader(std::uint8_t flags, std::uint32_t width, std::uint32_t height) {
  Bytes header(11, 0);
  header[0] = flags;
  PutLittle32(header, 4, width - 1);  // 24 bits each, then the next
  PutLittle32(header, 7, height - 1);
  header.resize(10);
  return header;
}

// An animation on a 16383 x 16383 canvas whose one frame is the lossless fixture.
Bytes HugeAnimatedWebp(const Bytes& lossless) {
  const Bytes frameData(lossless.begin() + 12, lossless.end());  // its VP8L chunk
  Bytes frame(16, 0);
  PutLittle32(frame, 6, 60);   // width - 1, 24 bits
  PutLittle32(frame, 9, 36);   // height - 1
  frame.resize(16);
  frame.insert(frame.end(), frameData.begin(), frameData.end());
  return Riff({RiffChunk("VP8X", ExtendedHeader(0x02, 16383, 16383)), RiffChunk("ANIM", Bytes(6, 0)),
               RiffChunk("ANMF", frame)});
}

// Peak memory is measured in the plain build; the sanitizers' shadow memory has its own.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr long kMostKilobytes = 1L << 40;
#else
constexpr long kMostKilobytes = 64 * 1024;
#endif

// What decoding the file in a child process left: its status, and the child's peak RSS.
struct ChildDecoding {
  DecodeStatus status = DecodeStatus::Decoded;
  long peakKilobytes = 0;
};

ChildDecoding DecodeInChild(const std::string& path, PhotoBound bound) {
  const pid_t child = ::fork();
  if (child == 0) _exit(static_cast<int>(DecodePhotoFile(path, FormatOf(path), bound).status));
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  return {static_cast<DecodeStatus>(WEXITSTATUS(status)), usage.ru_maxrss};
}

// Small files that claim huge pictures cost nothing: refused from their headers, at the
// size they are shown at and at the full size a snapshot takes.
TEST(PhotoTest, SmallFilesClaimingHugePicturesAreRefusedWithinTheirLimits) {
  const TempDir dir;
  const Bytes lossless = ReadBytes(Encode(dir, {"FRAME.WEBP", {"-define", "webp:lossless=true"}}));
  const struct {
    std::string name;
    Bytes bytes;
  } bombs[] = {
      {"HUGE.PNG", HugePng()},
      {"PROGRESSIVE.JPG", HugeJpeg(ReadBytes(Encode(dir, {"P.JPG", {"-interlace", "JPEG"}})), 0xC2)},
      {"BASELINE.JPG", HugeJpeg(ReadBytes(Encode(dir, {"B.JPG", {}})), 0xC0)},
      {"INTERLACED.GIF", HugeGif(ReadBytes(Encode(dir, {"I.GIF", {"-interlace", "GIF"}})))},
      {"ANIMATED.WEBP", HugeAnimatedWebp(lossless)},
  };
  for (const auto& bomb : bombs) {
    SCOPED_TRACE(bomb.name);
    const std::string path = dir.Path(bomb.name);
    testing::WriteFile(path, bomb.bytes);
    for (const PhotoBound bound : {PhotoBound{1600, 900}, PhotoBound{}}) {
      const ChildDecoding decoding = DecodeInChild(path, bound);
      EXPECT_NE(decoding.status, DecodeStatus::Decoded);
      EXPECT_LE(decoding.peakKilobytes, kMostKilobytes);
    }
  }
}

// A WebP is read no further than its RIFF header says, and not at all when that is more
// than a picture may take: a sparse file of 3 GB costs nothing.
TEST(PhotoTest, AWebpIsReadOnlyAsFarAsItsHeaderSays) {
  const TempDir dir;
  const Bytes lossless = ReadBytes(Encode(dir, {"FRAME.WEBP", {"-define", "webp:lossless=true"}}));
  Bytes padded = lossless;
  padded.resize(padded.size() + 5000, 0xEE);  // bytes after the picture are not read
  testing::WriteFile(dir.Path("PADDED.WEBP"), padded);
  EXPECT_EQ(DecodePhotoFile(dir.Path("PADDED.WEBP"), PhotoFormat::Webp, {}).status, DecodeStatus::Decoded);

  const std::string huge = dir.Path("HUGE.WEBP");
  testing::WriteFile(huge, Riff({RiffChunk("VP8X", ExtendedHeader(0, 61, 37))}, 3'000'000'000u));
  ASSERT_EQ(::truncate(huge.c_str(), 3'000'000'008), 0);
  const ChildDecoding decoding = DecodeInChild(huge, {});
  EXPECT_EQ(decoding.status, DecodeStatus::TooLarge);
  EXPECT_LE(decoding.peakKilobytes, kMostKilobytes);
}

TEST(PhotoTest, ALargePictureIsDecodedAtAboutTheSizeItIsShown) {
  const TempDir dir;
  const std::string path = dir.Path("LARGE.JPG");
  ASSERT_TRUE(Convert(dir, {"-size", "1600x1200", "gradient:red-blue", path}));
  // Taken before the loop, whose first pass writes LARGE.JPG over itself.
  const RgbImage reference = DecodedByImageMagick(dir, path, {"-scale", "400x300"});
  for (const Fixture& fixture : {Fixture{"LARGE.JPG", {}}, Fixture{"LARGE.PNG", {}}, Fixture{"LARGE.WEBP", {}},
                                 Fixture{"LARGE.BMP", {}}, Fixture{"LARGE.GIF", {}}}) {
    SCOPED_TRACE(fixture.name);
    const std::string file = dir.Path(fixture.name);
    ASSERT_TRUE(Convert(dir, {path, file}));
    // The height decides: 300 / 1200 is 0.25 and 500 / 1600 is 0.3125, and the smaller factor
    // gives 400 x 300.
    const DecodedPhoto photo = DecodePhotoFile(file, FormatOf(fixture.name), {500, 300});
    ASSERT_EQ(photo.status, DecodeStatus::Decoded);
    EXPECT_EQ(photo.image.width, 400);
    EXPECT_EQ(photo.image.height, 300);
    EXPECT_LE(LargestDifference(photo.image, reference), 24);
  }
}

TEST(PhotoTest, FittingKeepsTheProportionsAndNeverEnlarges) {
  struct Case {
    int width, height;
    PhotoBound bound;
    PhotoSize fitted;
  } const cases[] = {
      {4000, 3000, {800, 500}, {667, 500}}, {3000, 4000, {800, 500}, {375, 500}}, {100, 50, {800, 500}, {100, 50}},
      {4000, 3000, {}, {4000, 3000}},       {10000, 1, {100, 100}, {100, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(FitInside(c.width, c.height, c.bound), c.fitted) << c.width << "x" << c.height;
}

TEST(PhotoTest, OnlyTheNamesOfTheseFormatsArePictures) {
  for (const char* name : {".PNG", ".JPG", ".JPEG", ".GIF", ".BMP", ".WEBP"}) EXPECT_TRUE(PhotoFormatOf(name)) << name;
  // The extension must match whole and in upper case: ".png" fails by case, ".PNGX" and ".JPE" by
  // length.
  for (const char* name : {".PCX", ".png", ".TXT", "", ".PNGX", ".JPE"}) EXPECT_FALSE(PhotoFormatOf(name)) << name;
}

}  // namespace
}  // namespace picture
