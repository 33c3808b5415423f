#include "host/video/Snapshot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace host::video {

namespace {

class OutputFile {
 public:
  // Opening does not block: a FIFO without a reader fails at once.
  explicit OutputFile(const std::string& path)
      : fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0644)) {
    if (fd_ >= 0) ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
  }
  // A new file of a unique name made from `pattern` (ending in XXXXXX), which it receives.
  explicit OutputFile(std::string& pattern) : fd_(::mkostemp(pattern.data(), O_CLOEXEC)) {
    if (fd_ >= 0) ::fchmod(fd_, 0644 & ~CurrentUmask());
  }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile() {
    if (fd_ >= 0) ::close(fd_);
  }

  bool IsOpen() const { return fd_ >= 0; }

  bool WriteAll(std::string_view data) {
    // A write may take only part of the data, so the loop continues with the rest.
    while (!data.empty()) {
      const ssize_t written = ::write(fd_, data.data(), data.size());
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return false;
      data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
  }

  bool Close() {
    const int fd = fd_;
    // Cleared first so that the destructor does not close the descriptor again. The result counts
    // because some write errors surface only at close.
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  static mode_t CurrentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
  }

  int fd_;
};

bool WriteImage(OutputFile& file, const RgbImage& image) {
  const std::string header = "P6\n" + std::to_string(image.width) + " " + std::to_string(image.height) + "\n255\n";
  const std::string_view pixels(reinterpret_cast<const char*>(image.rgb.data()), image.rgb.size());
  return file.WriteAll(header) && file.WriteAll(pixels) && file.Close();
}

// A FIFO or device that already stands under the name is written as it is.
bool NamesSpecialFile(const std::string& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

// A regular file gets the whole picture or stays as it was: the picture goes to a new
// file beside it, which then takes its name.
bool ReplaceWithImage(const std::string& path, const RgbImage& image) {
  std::string partial = path + ".XXXXXX";
  OutputFile file(partial);
  if (!file.IsOpen()) return false;
  if (WriteImage(file, image) && std::rename(partial.c_str(), path.c_str()) == 0) return true;
  ::unlink(partial.c_str());
  return false;
}

}  // namespace

bool WritePpm(const std::string& path, const RgbImage& image) {
  if (!NamesSpecialFile(path)) return ReplaceWithImage(path, image);
  OutputFile file(path);
  return file.IsOpen() && WriteImage(file, image);
}

bool SnapshotRequested() {
  const char* path = std::getenv("VELUTIX_SNAPSHOT");
  return path != nullptr && *path != '\0';
}

bool WriteSnapshotIfRequested(const RgbImage& image) {
  return !SnapshotRequested() || WritePpm(std::getenv("VELUTIX_SNAPSHOT"), image);
}

}  // namespace host::video
