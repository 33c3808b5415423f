/*
 * Ties file system changes to the lifetime of objects: a fresh directory is deleted with its
 * contents, and a changed current directory is set back, when the object goes.
 */
#include "TestDirectory.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace archive::testing {

TestDirectory::TestDirectory() {
  std::string pattern = std::filesystem::temp_directory_path() / "velutix-archive-test-XXXXXX";
  // mkdtemp writes the final name over the X characters, so it needs the string's own buffer.
  if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
  path_ = pattern + "/";
}

TestDirectory::~TestDirectory() {
  // With an error code remove_all reports failures there instead of throwing out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TestDirectory::Write(const std::string& name, const std::string& content) const {
  // The temporary stream closes with this statement, so the content is written on return.
  std::ofstream(path_ + name, std::ios::binary) << content;
}

CurrentDirectoryGuard::CurrentDirectoryGuard(const std::string& enter)
    : saved_(std::filesystem::current_path()) {
  std::filesystem::current_path(enter);
}

CurrentDirectoryGuard::~CurrentDirectoryGuard() { std::filesystem::current_path(saved_); }

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

TListerConfig DefaultConfig() {
  ConfigTextReader reader;
  reader.Feed(ReadFile(VELUTIX_SOURCE_CONFIG));
  return reader.Result();
}

}  // namespace archive::testing
