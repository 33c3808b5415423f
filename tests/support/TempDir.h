// A scratch directory for one test, removed with everything in it afterwards.
#pragma once

#include <string>

namespace testing_support {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The directory's path with a trailing '/'.
  const std::string& Path() const { return path_; }
  // Path() + relative.
  std::string operator/(const std::string& relative) const { return path_ + relative; }

  void WriteFile(const std::string& relative, const std::string& content = "") const;
  void MakeDir(const std::string& relative) const;
  void Symlink(const std::string& target, const std::string& relative) const;

 private:
  std::string path_;
};

// Restores the current directory when it goes out of scope; optionally enters another.
class CurrentDirGuard {
 public:
  CurrentDirGuard();
  explicit CurrentDirGuard(const std::string& enter);
  ~CurrentDirGuard();
  CurrentDirGuard(const CurrentDirGuard&) = delete;
  CurrentDirGuard& operator=(const CurrentDirGuard&) = delete;

 private:
  std::string saved_;
};

}  // namespace testing_support
