/*
 * Runs external image tools as child processes and moves pictures between memory, PPM and PCX
 * files, so that tests can compare a PCX reader with an independent decoder. An image goes out as
 * source.ppm in the scratch directory, an encoder turns that into the caller's PCX path, and
 * pcxtoppm turns the PCX into decoded.ppm, which is read back. Both intermediate names are fixed,
 * so later encodings in the same directory replace earlier ones. A failing tool on this path
 * raises std::runtime_error.
 */
#include "PictureTestSupport.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "host/video/Snapshot.h"
#include "picture/PcxReader.h"

extern char** environ;

namespace picture::testing {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "velutix-picture-XXXXXX").string();
  // mkdtemp fills in the six X characters in place, so it needs a writable buffer, and root_ can
  // take the name only afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
  root_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code overload reports file system errors through its argument; thrown from a
  // destructor they would end the program.
  std::filesystem::remove_all(root_, ignored);
}

void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes PcxHeaderBytes(const HeaderFields& fields) {
  Bytes header(128, 0);
  header[0] = 0x0A;
  header[1] = 5;
  header[2] = 1;
  header[3] = fields.bitsPerPixel;
  // PCX words are stored low byte first: 320 (0140h) becomes 40h, then 01h.
  auto putWord = [&](std::size_t offset, std::uint16_t value) {
    header[offset] = static_cast<std::uint8_t>(value);
    header[offset + 1] = static_cast<std::uint8_t>(value >> 8);
  };
  // Only the vertical bounds are filled in; the horizontal ones at offsets 4 and 8 stay 0.
  putWord(6, fields.ymin);
  putWord(10, fields.ymax);
  // Takes at most the 48 bytes that fit at offsets 16 to 63; a shorter colormap leaves the
  // remaining entries black.
  std::copy(fields.colormap.begin(), fields.colormap.begin() + std::min<std::size_t>(fields.colormap.size(), 48),
            header.begin() + 16);
  header[65] = fields.planes;
  putWord(66, fields.bytesPerLine);
  return header;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

bool RunFilter(const std::vector<std::string>& argv, const std::string& input, const std::string& output) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
  // O_TRUNC matters because output names are reused: a shorter result must not keep the tail of a
  // longer one.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  // The argument array has to end with a null pointer; the other pointers borrow from argv, which
  // outlives the call.
  args.push_back(nullptr);
  pid_t pid = 0;
  // Searches the PATH and returns an error number directly; when it is not 0 there is no child to
  // wait for.
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child ended by a signal counts as a failure, just like a nonzero exit status.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

host::video::RgbImage ReadPpm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int width = 0, height = 0, maxValue = 0;
  in >> magic >> width >> height >> maxValue;
  // Drops exactly the one whitespace byte after the maximum value; skipping whitespace freely
  // could swallow pixel bytes such as 20h.
  in.get();
  if (magic != "P6" || maxValue != 255) throw std::runtime_error("not a binary PPM: " + path);
  host::video::RgbImage image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3)};
  in.read(reinterpret_cast<char*>(image.rgb.data()), static_cast<std::streamsize>(image.rgb.size()));
  return image;
}

host::video::RgbImage MakeImage(int width, int height, const std::vector<Rgb>& colors, int (*pattern)(int x, int y)) {
  host::video::RgbImage image{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The modulo lets a pattern run past the list: with 16 colours, value 37 picks colour 5.
      const Rgb& c = colors[static_cast<std::size_t>(pattern(x, y)) % colors.size()];
      image.rgb.insert(image.rgb.end(), c.begin(), c.end());
    }
  }
  return image;
}

namespace {

// The image as a PPM file in dir; its path.
std::string WriteSource(const TempDir& dir, const host::video::RgbImage& image) {
  const std::string source = dir.Path("source.ppm");
  if (!host::video::WritePpm(source, image)) throw std::runtime_error("cannot write " + source);
  return source;
}

host::video::RgbImage DecodeWithNetpbm(const TempDir& dir, const std::string& pcxPath) {
  const std::string decoded = dir.Path("decoded.ppm");
  if (!RunFilter({"pcxtoppm"}, pcxPath, decoded)) throw std::runtime_error("pcxtoppm failed");
  return ReadPpm(decoded);
}

}  // namespace

host::video::RgbImage EncodeWithNetpbm(const TempDir& dir, const host::video::RgbImage& image,
                                       const std::vector<std::string>& options, const std::string& pcxPath) {
  const std::string source = WriteSource(dir, image);
  std::vector<std::string> encode{"ppmtopcx"};
  encode.insert(encode.end(), options.begin(), options.end());
  if (!RunFilter(encode, source, pcxPath)) throw std::runtime_error("ppmtopcx failed");
  return DecodeWithNetpbm(dir, pcxPath);
}

void EncodeWithImageMagick(const TempDir& dir, const host::video::RgbImage& image,
                           const std::vector<std::string>& options, const std::string& pcxPath) {
  const std::string source = WriteSource(dir, image);
  std::vector<std::string> encode{"convert-im6.q16", source};
  encode.insert(encode.end(), options.begin(), options.end());
  // The PCX: prefix sets the output format whatever extension the path has.
  encode.push_back("PCX:" + pcxPath);
  if (!RunFilter(encode, "/dev/null", dir.Path("convert.out"))) throw std::runtime_error("convert-im6.q16 failed");
}

host::video::RgbImage EncodeWithImageMagickAndDecode(const TempDir& dir, const host::video::RgbImage& image,
                                                     const std::vector<std::string>& options,
                                                     const std::string& pcxPath) {
  EncodeWithImageMagick(dir, image, options, pcxPath);
  return DecodeWithNetpbm(dir, pcxPath);
}

void RecordingHost::MessageBox(std::string_view text, std::uint16_t options) {
  calls.push_back("MessageBox");
  // Options other than kErrorBox are appended to the text, so a test that expects the bare text
  // also checks the kind of box.
  messages.push_back(std::string(text) + (options == kErrorBox ? "" : " (options " + std::to_string(options) + ")"));
}

void RecordingHost::WaitForKey(const host::video::RgbImage& shown, host::video::PictureShape shownAs) {
  calls.push_back("WaitForKey");
  screen = shown;
  shape = shownAs;
  // Sampled during the wait, because after the showing nobody could tell when the file was closed.
  fileOpenAtKeyWait = PcxFileIsOpen();
}

}  // namespace picture::testing
