// A scratch directory for one test, a guard that restores the current directory, and
// reading files and the default configuration.
#pragma once

#include <string>

#include "archive/ListerConfig.h"

namespace archive::testing {

class TestDirectory {
 public:
  TestDirectory();
  ~TestDirectory();
  TestDirectory(const TestDirectory&) = delete;
  TestDirectory& operator=(const TestDirectory&) = delete;

  // The path with a trailing '/'.
  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + name; }
  void Write(const std::string& name, const std::string& content) const;

 private:
  std::string path_;
};

class CurrentDirectoryGuard {
 public:
  explicit CurrentDirectoryGuard(const std::string& enter);
  ~CurrentDirectoryGuard();
  CurrentDirectoryGuard(const CurrentDirectoryGuard&) = delete;
  CurrentDirectoryGuard& operator=(const CurrentDirectoryGuard&) = delete;

 private:
  std::string saved_;
};

// The whole content of a file; empty when it cannot be read.
std::string ReadFile(const std::string& path);

// The configuration the build installs, as the reader takes it.
TListerConfig DefaultConfig();

}  // namespace archive::testing
