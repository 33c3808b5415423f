/*
 * Makes a uniquely named directory and removes it with its contents on destruction; the file
 * itself first appears with Write.
 */
#include "ScratchFile.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "FuzzCheck.h"

namespace fuzz {

ScratchFile::ScratchFile(const std::string& name) {
  std::string pattern = (std::filesystem::temp_directory_path() / "velutix-fuzz-XXXXXX").string();
  Check(::mkdtemp(pattern.data()) != nullptr, "a scratch directory can be made");
  // mkdtemp has replaced the X's in pattern by now, so this is the real name.
  directory_ = pattern;
  path_ = directory_ + "/" + name;
}

ScratchFile::~ScratchFile() {
  // With an error code, remove_all reports a failed deletion here instead of throwing from the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(directory_, ignored);
}

void ScratchFile::Write(const std::uint8_t* data, std::size_t size) const {
  std::ofstream out(path_, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  Check(out.good(), "the scratch file can be written");
}

}  // namespace fuzz
