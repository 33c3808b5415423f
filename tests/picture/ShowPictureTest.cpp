/*
 * Shows PCX files on simulated display adapters and compares the screen with an independent
 * reading of the same file. A test writes a file into the fixture's directory, and Show powers an
 * adapter on, opens the file and runs ShowPicture, which leaves a PPM snapshot at the path in
 * VELUTIX_SNAPSHOT. Mismatches then holds that snapshot against the picture as decoded by
 * pcxtoppm, passed through the VGA's colour reduction where needed, while ExpectedHercules
 * predicts dithered screens. The recording host supplies the order of the calls. Environment,
 * adapter, open file, dither generator and the snapshot-failure flag are shared by the whole
 * process, so tests reset or copy what they depend on.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "PictureTestSupport.h"
#include "host/bios/Machine.h"
#include "host/bios/VideoBios.h"
#include "picture/Dither.h"
#include "picture/Palettes.h"
#include "picture/PcxReader.h"
#include "picture/PictureState.h"
#include "picture/ShowPicture.h"
#include "picture/SnapshotNotice.h"

namespace picture {
namespace {

using host::video::AdapterKind;
using host::video::RgbImage;
using testing::Bytes;
using testing::Concat;
using testing::PcxHeaderBytes;
using testing::Rgb;

// The parts come back in the reverse of the order in which they were shut down. Comparing the
// whole list also shows that no message box appeared, as that would add an entry.
const std::vector<std::string> kFullShowing{"DoneSysError", "DoneEvents", "DoneVideo",  "DoneMemory",  "WaitForKey",
                                            "InitMemory",   "InitVideo",  "InitEvents", "InitSysError"};

// What a VGA shows for a 0-255 component: reduced to the DAC's six bits and scaled back.
std::uint8_t ThroughDac(std::uint8_t component) {
  // Adding 31, half of 63, rounds to the nearest value: 0x40 becomes 16, then 4111 / 63 = 65, and
  // 0xFC becomes 63, then 255.
  return static_cast<std::uint8_t>(((component >> 2) * 255 + 31) / 63);
}
std::uint8_t Unchanged(std::uint8_t component) { return component; }

Rgb PixelOf(const RgbImage& image, int x, int y) {
  const std::uint8_t* p = image.Pixel(x, y);
  return {p[0], p[1], p[2]};
}

// A file that cannot be opened gives an empty vector. The helpers that index the result don't
// check its size, so the file must have been written before.
Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Counts the screen pixels that differ from the picture (inside it, through `shown`)
// or from the background (outside it).
int Mismatches(const RgbImage& screen, const RgbImage& picture, Rgb background, std::uint8_t (*shown)(std::uint8_t)) {
  // The loops run over the screen, not the picture, so parts of a picture beyond the screen's edge
  // are not counted. The cropping tests depend on this.
  int mismatches = 0;
  for (int y = 0; y < screen.height; ++y) {
    for (int x = 0; x < screen.width; ++x) {
      Rgb expected = background;
      if (x < picture.width && y < picture.height) {
        const Rgb source = PixelOf(picture, x, y);
        expected = {shown(source[0]), shown(source[1]), shown(source[2])};
      }
      // Adds one for each differing pixel, however many of its components differ.
      mismatches += PixelOf(screen, x, y) != expected;
    }
  }
  return mismatches;
}

// A step right adds 3 and a step down adds 5, so with sixteen colours neighbouring pixels always
// differ.
int Diagonal(int x, int y) { return x * 3 + y * 5; }
// Three equal pixels in a row, then a jump of seven colours: at y = 0, x = 0 to 2 gives 0 and x =
// 3 to 5 gives 7. Each line is shifted against the one above, so a line that starts at the wrong
// place shows up as mismatches.
int Stripes(int x, int y) { return (x / 3 + y) * 7; }

std::vector<Rgb> SixteenColours() {
  std::vector<Rgb> colours;
  for (int i = 0; i < 16; ++i) {
    colours.push_back({static_cast<std::uint8_t>(i * 16 + 5), static_cast<std::uint8_t>(255 - i * 13),
                       static_cast<std::uint8_t>((i * 97) % 256)});
  }
  return colours;
}

// Sixteen colours that an EGA shows exactly: components of 0, 85, 170 and 255.
std::vector<Rgb> EgaColours() {
  // Red and green are the two base-4 digits of i, which keeps all sixteen colours distinct: i = 6
  // gives 170, 85 and 255.
  std::vector<Rgb> colours;
  for (int i = 0; i < 16; ++i) {
    colours.push_back({static_cast<std::uint8_t>((i & 3) * 85), static_cast<std::uint8_t>((i >> 2) * 85),
                       static_cast<std::uint8_t>(((i + 1) % 4) * 85)});
  }
  return colours;
}

// The casts wrap red from i = 43 (258 becomes 2) and green from i = 52 (-5 becomes 251). Blue
// still differs for each i up to 255, because 37 is odd, so even 256 colours stay distinct.
std::vector<Rgb> ManyColours(int count) {
  std::vector<Rgb> colours;
  for (int i = 0; i < count; ++i) {
    colours.push_back({static_cast<std::uint8_t>(i * 6), static_cast<std::uint8_t>(255 - i * 5),
                       static_cast<std::uint8_t>(i * 37 % 256)});
  }
  return colours;
}

class ShowPictureTest : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv("VELUTIX_SNAPSHOT", snapshot_.c_str(), 1); }
  void TearDown() override {
    ::unsetenv("VELUTIX_SNAPSHOT");
    // The open file is not part of the fixture and would outlive it. Closing here keeps a file
    // left open by one test out of the next; after a complete showing it is closed already.
    ClosePcxFile();
  }

  // Clearing the record limits host_.calls to this showing, and removing the old snapshot keeps it
  // from passing for a new one. The dither generator and SnapshotFailureTold run on between calls,
  // which some tests rely on. A failing ASSERT_TRUE leaves only this helper, not the calling test.
  void Show(AdapterKind adapter, const std::string& path) {
    host::bios::PowerOn(adapter);
    host_ = {};
    std::filesystem::remove(snapshot_);
    ASSERT_TRUE(OpenPcxFile(path, host_));
    ShowPicture(host_);
  }

  void ShowBytes(AdapterKind adapter, const Bytes& file) {
    testing::WriteFile(pcx_, file);
    Show(adapter, pcx_);
  }

  RgbImage Snapshot() const { return testing::ReadPpm(snapshot_); }

  // The colour of index 0 in the header's palette, as a VGA shows it.
  Rgb HeaderColourZero() const {
    // The header's palette starts at byte 16 with three bytes per colour.
    const Bytes file = ReadBytes(pcx_);
    return {ThroughDac(file[16]), ThroughDac(file[17]), ThroughDac(file[18])};
  }
  Rgb TrailingPaletteColourZero() const {
    const Bytes file = ReadBytes(pcx_);
    // The 256 colours of three bytes are the last 768 bytes of the file. A shorter file would make
    // this subtraction wrap.
    const std::size_t at = file.size() - 768;
    return {ThroughDac(file[at]), ThroughDac(file[at + 1]), ThroughDac(file[at + 2])};
  }
  std::uint16_t BytesPerLine() const {
    const Bytes file = ReadBytes(pcx_);
    // Stored low byte first; the shift binds tighter than the OR.
    return static_cast<std::uint16_t>(file[66] | file[67] << 8);
  }

  // Must stay declared before pcx_ and snapshot_: members are initialised in order of declaration,
  // and both call dir_.Path.
  testing::TempDir dir_;
  std::string pcx_ = dir_.Path("picture.pcx");
  std::string snapshot_ = dir_.Path("snapshot.ppm");
  testing::RecordingHost host_;
};

TEST_F(ShowPictureTest, Vga16ShowsTheDecodedPictureInTheTopLeftCorner) {
  const RgbImage decoded =
      testing::EncodeWithNetpbm(dir_, testing::MakeImage(37, 23, SixteenColours(), Diagonal), {"-planes=4"}, pcx_);
  ASSERT_EQ(BytesPerLine(), 5);  // odd, as netpbm writes it for odd widths
  Show(AdapterKind::Vga, pcx_);
  const RgbImage screen = Snapshot();
  ASSERT_EQ(screen.width, 640);
  ASSERT_EQ(screen.height, 480);
  // Five bytes per plane hold 40 pixels, three more than the picture is wide. Those three must
  // show colour 0 like the rest of the screen around the picture.
  EXPECT_EQ(Mismatches(screen, decoded, HeaderColourZero(), ThroughDac), 0);
  // The host must have been given the same image at the key wait as the snapshot file holds.
  EXPECT_EQ(screen.rgb, host_.screen.rgb);
}

// The 13 pixels of each line beyond column 320 must still be read from the file; otherwise the
// second line would start with the rest of the first.
TEST_F(ShowPictureTest, Vga256CropsAWidePictureAndKeepsItsLinesInStep) {
  const RgbImage decoded =
      testing::EncodeWithNetpbm(dir_, testing::MakeImage(333, 9, ManyColours(40), Stripes), {}, pcx_);
  Show(AdapterKind::Vga, pcx_);
  const RgbImage screen = Snapshot();
  ASSERT_EQ(screen.width, 320);
  ASSERT_EQ(screen.height, 200);
  EXPECT_EQ(Mismatches(screen, decoded, TrailingPaletteColourZero(), ThroughDac), 0);
}

// Files written by ImageMagick: palette pictures in one plane of eight bits (also when
// they have only 16 colours), with the odd line length it writes for odd widths.
TEST_F(ShowPictureTest, ImageMagickPalettePicturesShowAsPcxtoppmDecodesThem) {
  struct Case {
    const char* colours;
    int width;
  };
  for (const Case& c : {Case{"16", 37}, Case{"256", 201}, Case{"40", 64}}) {
    SCOPED_TRACE(c.colours);
    const RgbImage decoded = testing::EncodeWithImageMagickAndDecode(
        dir_, testing::MakeImage(c.width, 23, ManyColours(std::stoi(c.colours)), Stripes), {"-colors", c.colours}, pcx_);
    // These checks guard the premise: if the encoder chose another layout, the showing below would
    // exercise a different path.
    const Bytes file = ReadBytes(pcx_);
    ASSERT_EQ(file[3], 8) << "eight bits";
    ASSERT_EQ(file[65], 1) << "one plane";
    ASSERT_EQ(BytesPerLine(), c.width) << "odd for odd widths";
    Show(AdapterKind::Vga, pcx_);
    EXPECT_EQ(Mismatches(Snapshot(), decoded, TrailingPaletteColourZero(), ThroughDac), 0);
  }
}

TEST_F(ShowPictureTest, ImageMagickTrueColourAndBilevelPicturesAreRefused) {
  // ImageMagick writes both as three planes of eight bits.
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{"-type", "TrueColor"}, std::vector<std::string>{"-monochrome"}}) {
    SCOPED_TRACE(options.back());
    testing::EncodeWithImageMagick(dir_, testing::MakeImage(37, 23, ManyColours(40), Stripes), options, pcx_);
    host::bios::PowerOn(AdapterKind::Vga);
    host_ = {};
    ASSERT_TRUE(OpenPcxFile(pcx_, host_));
    ShowPicture(host_);
    EXPECT_EQ(host_.messages, std::vector<std::string>{"    Ununterstütztes PCX-Format!"});
  }
}

TEST_F(ShowPictureTest, Ega16LosesTheLinesBeyond350) {
  const RgbImage decoded =
      testing::EncodeWithNetpbm(dir_, testing::MakeImage(24, 480, EgaColours(), Diagonal), {}, pcx_);
  Show(AdapterKind::Ega, pcx_);
  const RgbImage screen = Snapshot();
  ASSERT_EQ(screen.width, 640);
  ASSERT_EQ(screen.height, 350);
  const Bytes file = ReadBytes(pcx_);
  // Only the 350 screen lines are compared, so the picture's last 130 lines may vanish. The
  // colours need no reduction here because EgaColours uses only levels an EGA can show.
  EXPECT_EQ(Mismatches(screen, decoded, {file[16], file[17], file[18]}, Unchanged), 0);
}

TEST_F(ShowPictureTest, AVgaInMonochromeTextTakesTheVgaPathAndGoesBackToMode7) {
  testing::EncodeWithNetpbm(dir_, testing::MakeImage(16, 4, SixteenColours(), Diagonal), {}, pcx_);
  Show(AdapterKind::VgaMono, pcx_);
  // A height of 480 tells the VGA path from the Hercules one, whose screen has 348 lines.
  EXPECT_EQ(Snapshot().height, 480);
  EXPECT_EQ(host::bios::VideoMode(), 7);
}

TEST_F(ShowPictureTest, TheFrameworkIsShutDownAroundTheKeyWaitAndTheTextModeComesBack) {
  testing::EncodeWithNetpbm(dir_, testing::MakeImage(16, 4, SixteenColours(), Diagonal), {}, pcx_);
  Show(AdapterKind::Vga, pcx_);
  EXPECT_EQ(host_.calls, kFullShowing);
  EXPECT_FALSE(host_.fileOpenAtKeyWait);
  EXPECT_FALSE(PcxFileIsOpen());
  EXPECT_EQ(host::bios::VideoMode(), 3);
  EXPECT_FALSE(host::video::RenderScreen(host::bios::VideoAdapter()).has_value());
}

TEST_F(ShowPictureTest, ASnapshotThatCannotBeWrittenIsToldOnceAfterThePicture) {
  // The flag lasts for the whole process: cleared here so that an earlier failure cannot swallow
  // the message, and again at the end for later tests.
  State().SnapshotFailureTold = false;
  ::setenv("VELUTIX_SNAPSHOT", dir_.Path("missing/snapshot.ppm").c_str(), 1);
  testing::EncodeWithNetpbm(dir_, testing::MakeImage(16, 4, SixteenColours(), Diagonal), {}, pcx_);
  Show(AdapterKind::Vga, pcx_);
  // The message comes last, once InitSysError has brought the framework back.
  std::vector<std::string> toldAfter = kFullShowing;
  toldAfter.push_back("MessageBox");
  EXPECT_EQ(host_.calls, toldAfter);
  EXPECT_EQ(host_.messages, std::vector<std::string>{std::string(kSnapshotFailedText)});
  // The second showing fails to write its snapshot too, but the flag is set now and no message
  // follows.
  Show(AdapterKind::Vga, pcx_);
  EXPECT_EQ(host_.calls, kFullShowing);
  State().SnapshotFailureTold = false;
}

TEST_F(ShowPictureTest, RefusalsLeaveTheDisplayAlone) {
  struct Case {
    AdapterKind adapter;
    std::uint8_t bits, planes;
    bool monochromeFirst;
    std::string message;
  };
  const Case cases[] = {
      {AdapterKind::Vga, 1, 1, false, "    Ununterstütztes PCX-Format!"},
      {AdapterKind::Hercules, 8, 3, false, "    Ununterstütztes PCX-Format!"},
      {AdapterKind::Ega, 8, 1, false, "Unterstützte Grafikkarte für dieses Bildformat!"},
      {AdapterKind::Ega, 8, 1, true, "Unterstützte Grafikkarte für dieses Bildformat!"},
      {AdapterKind::Cga, 1, 4, false, "Ununterstützte Grafikkarte!"},
      {AdapterKind::Cga, 8, 1, false, "Ununterstützte Grafikkarte!"},
  };
  for (const Case& c : cases) {
    testing::WriteFile(pcx_, Concat({PcxHeaderBytes({.bitsPerPixel = c.bits, .planes = c.planes, .bytesPerLine = 4}),
                                     Bytes(900, 0x01)}));
    host::bios::PowerOn(c.adapter);
    if (c.monochromeFirst) {
      host::bios::Registers regs;
      // AH = 0 sets the video mode and AL = 7 selects monochrome text.
      regs.ax = 0x0007;
      host::bios::Int10h(regs);
    }
    // Read after the possible switch to mode 7, so the checks below compare with the mode really
    // in force before the refusal.
    const std::uint8_t mode = host::bios::VideoMode();
    std::filesystem::remove(snapshot_);
    host_ = {};
    ASSERT_TRUE(OpenPcxFile(pcx_, host_));
    ShowPicture(host_);
    // A single MessageBox and nothing else: a refusal comes before any part of the framework is
    // shut down.
    EXPECT_EQ(host_.calls, std::vector<std::string>{"MessageBox"}) << c.message;
    EXPECT_EQ(host_.messages, std::vector<std::string>{c.message});
    EXPECT_FALSE(PcxFileIsOpen());
    EXPECT_EQ(host::bios::VideoMode(), mode);
    EXPECT_EQ(host::bios::VideoAdapter().Mode(), mode);
    EXPECT_FALSE(std::filesystem::exists(snapshot_));
  }
}

// A 256-colour file of 200 lines of four pixels of colour 5 (red), black elsewhere.
Bytes RedLinesPicture(std::uint16_t ymin, std::uint16_t ymax) {
  Bytes palette(768, 0);
  // Byte 15 is the red of colour 5 (5 * 3), and 0xFC reaches the full 255 on the screen. The pixel
  // bytes 0x05 lie below C0h, so each stands for itself and not for a run; 0x0C announces the
  // palette.
  palette[15] = 0xFC;
  return Concat(
      {PcxHeaderBytes({.bytesPerLine = 4, .ymin = ymin, .ymax = ymax}), Bytes(200 * 4, 0x05), {0x0C}, palette});
}

TEST_F(ShowPictureTest, LineCountsComeFromTheUnsignedHeightAndTheLineLimit) {
  const Rgb red{0xFF, 0, 0}, black{0, 0, 0};
  // 7 - 7 + 1 gives one line, four pixels wide, so (4, 0) and (0, 1) are already background.
  ShowBytes(AdapterKind::Vga, RedLinesPicture(7, 7));
  RgbImage screen = Snapshot();
  EXPECT_EQ(PixelOf(screen, 3, 0), red);
  EXPECT_EQ(PixelOf(screen, 4, 0), black);
  EXPECT_EQ(PixelOf(screen, 0, 1), black);

  // In sixteen bits 4 - 5 is 65535, and one more makes the 65536 lines.
  ShowBytes(AdapterKind::Vga, RedLinesPicture(5, 4));  // wraps: 65536 lines, 200 drawn
  screen = Snapshot();
  EXPECT_EQ(PixelOf(screen, 0, 199), red);
  EXPECT_EQ(PixelOf(screen, 3, 199), red);
}

TEST_F(ShowPictureTest, ZeroBytesPerLineDrawsNothing) {
  Bytes colormap(48, 0);
  colormap[0] = 0x40;  // colour 0 is dark red
  ShowBytes(
      AdapterKind::Vga,
      Concat({PcxHeaderBytes({.bitsPerPixel = 1, .planes = 4, .bytesPerLine = 0, .ymax = 479, .colormap = colormap}),
              Bytes(64, 0xFF)}));
  const RgbImage screen = Snapshot();
  // With a picture of no size, Mismatches expects the background at every screen pixel.
  const RgbImage nothing{0, 0, {}};
  EXPECT_EQ(Mismatches(screen, nothing, {ThroughDac(0x40), 0, 0}, ThroughDac), 0);
}

// The Hercules screen a picture should give: every pixel of the first `width` of each
// line is lit when its colour's brightness beats the generator's next draw.
RgbImage ExpectedHercules(const RgbImage& picture, int width, std::uint8_t maxBrightness, DitherGenerator generator) {
  RgbImage screen{720, 348, std::vector<std::uint8_t>(720 * 348 * 3, 0)};
  for (int y = 0; y < std::min(picture.height, 348); ++y) {
    for (int x = 0; x < std::min(width, 720); ++x) {
      const Rgb c = x < picture.width ? PixelOf(picture, x, y) : Rgb{0, 0, 0};
      // Each pixel up to `width` takes one draw, even a black one or one right of the picture.
      // Skipping any would shift the sequence for all pixels after it.
      if (ColorBrightness(c[0], c[1], c[2]) > generator.DrawBelow(maxBrightness)) {
        std::fill_n(&screen.rgb[(static_cast<std::size_t>(y) * 720 + x) * 3], 3, 0xFF);
      }
    }
  }
  return screen;
}

std::uint8_t MaxBrightnessOf(const std::vector<Rgb>& colours) {
  std::uint8_t max = 0;
  // This equals the picture's own maximum only if the pattern really draws the brightest colour of
  // the list.
  for (const Rgb& c : colours) max = std::max(max, ColorBrightness(c[0], c[1], c[2]));
  return max;
}

TEST_F(ShowPictureTest, Hercules16DithersAndTheGeneratorRunsOnFromPictureToPicture) {
  std::vector<Rgb> colours = SixteenColours();
  colours[3] = {0, 0, 0};
  colours[9] = {255, 255, 255};
  const RgbImage decoded = testing::EncodeWithNetpbm(dir_, testing::MakeImage(64, 12, colours, Diagonal), {}, pcx_);
  ASSERT_EQ(BytesPerLine(), 8);
  const std::uint8_t max = MaxBrightnessOf(colours);

  // A copy from before the showing, from which ExpectedHercules can repeat the same draws.
  const DitherGenerator before = Dither();
  Show(AdapterKind::Hercules, pcx_);
  const RgbImage first = Snapshot();
  EXPECT_EQ(first.rgb, ExpectedHercules(decoded, 64, max, before).rgb);

  const DitherGenerator between = Dither();
  Show(AdapterKind::Hercules, pcx_);
  const RgbImage second = Snapshot();
  EXPECT_EQ(second.rgb, ExpectedHercules(decoded, 64, max, between).rgb);
  EXPECT_NE(first.rgb, second.rgb);

  for (int y = 0; y < decoded.height; ++y) {
    for (int x = 0; x < decoded.width; ++x) {
      const Rgb c = PixelOf(decoded, x, y);
      // White has the greatest brightness and beats every draw below it; black, at 0, beats none.
      if (c == Rgb{255, 255, 255}) {
        EXPECT_EQ(PixelOf(first, x, y)[0], 0xFF) << x << "," << y;
      } else if (c == Rgb{0, 0, 0}) {
        EXPECT_EQ(PixelOf(first, x, y)[0], 0) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(host_.calls, kFullShowing);
  EXPECT_EQ(host::bios::VideoMode(), 7);
  EXPECT_FALSE(host::video::RenderScreen(host::bios::VideoAdapter()).has_value());  // text again
}

TEST_F(ShowPictureTest, Hercules256DithersFromTheTrailingPalette) {
  const std::vector<Rgb> colours = ManyColours(40);
  const RgbImage decoded = testing::EncodeWithNetpbm(dir_, testing::MakeImage(40, 6, colours, Stripes), {}, pcx_);
  ASSERT_EQ(BytesPerLine(), 40);
  const DitherGenerator before = Dither();
  Show(AdapterKind::Hercules, pcx_);
  EXPECT_EQ(Snapshot().rgb, ExpectedHercules(decoded, 40, MaxBrightnessOf(colours), before).rgb);
}

// The brightest colour is 0 here, which leaves no range to draw from. The header describes a full
// screen, 90 * 8 = 720 pixels by 348 lines, but the data ends within the first lines.
TEST_F(ShowPictureTest, AnAllBlackPaletteLeavesHerculesDark) {
  ShowBytes(
      AdapterKind::Hercules,
      Concat({PcxHeaderBytes({.bitsPerPixel = 1, .planes = 4, .bytesPerLine = 90, .ymax = 347}), Bytes(2000, 0xBF)}));
  const RgbImage screen = Snapshot();
  EXPECT_TRUE(std::all_of(screen.rgb.begin(), screen.rgb.end(), [](std::uint8_t v) { return v == 0; }));
}

TEST_F(ShowPictureTest, MalformedPicturesAreShownAndEndedNormally) {
  struct Case {
    std::uint8_t bits, planes;
    std::uint16_t bytesPerLine, ymin, ymax;
    std::size_t dataBytes;
  };
  const Case cases[] = {
      {1, 4, 0xFFFF, 0, 2, 10},                           // huge lines, truncated data
      {8, 1, 0xFFFF, 0, 2, 10},                           // and shorter than its palette
      {1, 4, 3, 1, 0, 10},                                // wrapped height: every screen line, from zeros
      {8, 1, 3, 1, 0, 10},      {1, 4, 0x8001, 0, 0, 0},  // header only
  };
  for (const AdapterKind adapter : {AdapterKind::Vga, AdapterKind::Ega, AdapterKind::Hercules}) {
    for (const Case& c : cases) {
      if (adapter == AdapterKind::Ega && c.bits == 8) continue;  // refused
      // FFh is a run marker with count 63, and the FFh after it is the repeated value, so ten
      // bytes unpack to 5 * 63 = 315.
      Bytes data(c.dataBytes, 0xFF);                             // runs of 63 bytes FFh
      ShowBytes(adapter, Concat({PcxHeaderBytes({.bitsPerPixel = c.bits,
                                                 .planes = c.planes,
                                                 .bytesPerLine = c.bytesPerLine,
                                                 .ymin = c.ymin,
                                                 .ymax = c.ymax}),
                                 data}));
      EXPECT_EQ(host_.calls, kFullShowing) << int(adapter) << " " << c.bytesPerLine;
      EXPECT_TRUE(std::filesystem::exists(snapshot_));
    }
  }
}

}  // namespace
}  // namespace picture
