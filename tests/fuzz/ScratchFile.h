// A file in a directory of its own under TMPDIR, rewritten with each input of a fuzz
// target whose routine reads a named file. The directory goes when the process ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

class ScratchFile {
 public:
  explicit ScratchFile(const std::string& name);
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  ~ScratchFile();

  const std::string& Directory() const { return directory_; }
  const std::string& Path() const { return path_; }
  // Replaces the file's contents.
  void Write(const std::uint8_t* data, std::size_t size) const;

 private:
  std::string directory_;
  std::string path_;
};

}  // namespace fuzz
