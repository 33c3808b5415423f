#include "archive/TempDirectory.h"

#include <sys/stat.h>
#include <unistd.h>

#include "host/dos/Directories.h"
#include "host/dos/DosStrings.h"
#include "host/dos/PathResolution.h"
#include "host/dos/Process.h"

namespace archive {
namespace {

constexpr mode_t kUserOnly = 0700;

// "$TEMP" names TEMP, "$TMP" names TMP, in any letter case.
bool NamesVariable(const std::string& name, const std::string& variable) {
  return host::dos::UpperStr(name) == "$" + variable;
}

void TakeVariable(TempDirName& dir, const std::string& variable) {
  if (!NamesVariable(dir.name, variable)) return;
  dir.name = host::dos::GetEnv(variable).value_or("");
  dir.fromEnvironment = true;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

std::optional<TempDirName> TempDirFromSpec(const std::string& entry) {
  TempDirName dir{entry, false};
  TakeVariable(dir, "TEMP");
  TakeVariable(dir, "TMP");
  if (dir.name.size() > 1 && dir.name.back() == '/') dir.name.pop_back();
  if (dir.name.empty()) return std::nullopt;
  return dir;
}

std::string AbsolutePath(const std::string& name, const std::string& directory) {
  if (name.starts_with('/') || directory.empty()) return name;
  return directory.ends_with('/') ? directory + name : directory + "/" + name;
}

void MakePrivateDir(const std::string& path) {
  if (!host::dos::MakeDir(path)) return;
  if (const std::optional<std::string> made = host::dos::ResolvePath(path)) chmod(made->c_str(), kUserOnly);
}

bool IsOwnCurrentDirectory(const std::string& path) {
  struct stat named {}, current {};
  if (lstat(path.c_str(), &named) != 0 || stat(".", &current) != 0) return false;
  return S_ISDIR(named.st_mode) && named.st_uid == geteuid() && SameFile(named, current);
}

}  // namespace archive
