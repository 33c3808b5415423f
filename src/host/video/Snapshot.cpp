/*
 * Saves an image as a binary PPM at the path an environment variable names, with a small owner
 * class that closes the descriptor on early returns too.
 */
#include "host/video/Snapshot.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace host::video {

namespace {

class OutputFile {
 public:
  // Opening does not block: a FIFO without a reader fails at once.
  explicit OutputFile(const std::string& path)
      : fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0644)) {
    // Blocking mode is restored after opening, since WriteAll treats EAGAIN as failure and a full
    // FIFO would otherwise end the snapshot.
    if (fd_ >= 0) ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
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
  int fd_;
};

}  // namespace

bool WritePpm(const std::string& path, const RgbImage& image) {
  OutputFile file(path);
  if (!file.IsOpen()) return false;
  // For 720 x 348 the header is P6, 720 348 and 255 on separate lines; the raw RGB bytes follow
  // directly.
  const std::string header = "P6\n" + std::to_string(image.width) + " " + std::to_string(image.height) + "\n255\n";
  const std::string_view pixels(reinterpret_cast<const char*>(image.rgb.data()), image.rgb.size());
  return file.WriteAll(header) && file.WriteAll(pixels) && file.Close();
}

bool SnapshotRequested() {
  const char* path = std::getenv("VELUTIX_SNAPSHOT");
  return path != nullptr && *path != '\0';
}

void WriteSnapshotIfRequested(const RgbImage& image) {
  if (SnapshotRequested()) WritePpm(std::getenv("VELUTIX_SNAPSHOT"), image);
}

}  // namespace host::video
