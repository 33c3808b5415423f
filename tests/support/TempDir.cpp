/*
 * Gives a test a uniquely named scratch directory and a working directory that is put back at the
 * end of a scope. Failures while setting up throw, whereas the destructors take an error_code,
 * since an exception leaving them would end the process.
 */
#include "TempDir.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace testing_support {

TempDir::TempDir() {
  const std::filesystem::path base = std::filesystem::temp_directory_path() / "velutix-dos-XXXXXX";
  std::string templ = base.string();
  // mkdtemp replaces the X's in place, so path_ can be taken from templ only afterwards.
  if (mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = templ + "/";
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TempDir::WriteFile(const std::string& relative, const std::string& content) const {
  std::ofstream out(path_ + relative, std::ios::binary);
  out << content;
  if (!out) throw std::runtime_error("cannot write " + relative);
}

void TempDir::MakeDir(const std::string& relative) const {
  if (mkdir((path_ + relative).c_str(), 0777) != 0) throw std::runtime_error("mkdir " + relative);
}

void TempDir::Symlink(const std::string& target, const std::string& relative) const {
  if (symlink(target.c_str(), (path_ + relative).c_str()) != 0) {
    throw std::runtime_error("symlink " + relative);
  }
}

CurrentDirGuard::CurrentDirGuard() : saved_(std::filesystem::current_path().string()) {}

// Delegating saves the old directory first; if entering then throws, the destructor still runs.
CurrentDirGuard::CurrentDirGuard(const std::string& enter) : CurrentDirGuard() {
  std::filesystem::current_path(enter);
}

CurrentDirGuard::~CurrentDirGuard() {
  std::error_code ignored;
  std::filesystem::current_path(saved_, ignored);
}

}  // namespace testing_support
