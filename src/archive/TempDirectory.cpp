#include "archive/TempDirectory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/dos/Directories.h"
#include "host/dos/DirectoryTree.h"
#include "host/dos/DosStrings.h"
#include "host/dos/PathResolution.h"
#include "host/dos/Process.h"

namespace archive {
namespace {

constexpr unsigned kUserOnly = 0700;
constexpr const char* kRunPrefix = "velutix-";

// "$TEMP" names TEMP, "$TMP" names TMP, in any letter case.
void TakeVariable(std::string& name, const std::string& variable) {
  if (host::dos::UpperStr(name) == "$" + variable) name = host::dos::GetEnv(variable).value_or("");
}

// Another user could rename the run's directory away and put something else in its
// place: in a directory others may write that lacks the sticky bit, or in one that
// belongs to someone else (its owner may rename entries even then).
bool OthersMayRedirect(int fd) {
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISDIR(info.st_mode)) return true;
  if (info.st_uid != geteuid() && info.st_uid != 0) return true;
  return (info.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (info.st_mode & S_ISVTX) == 0;
}

bool IsUsersAlone(int fd) {
  struct stat info {};
  return fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
         (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

}  // namespace

std::optional<std::string> TempDirFromSpec(const std::string& entry) {
  std::string name = entry;
  TakeVariable(name, "TEMP");
  TakeVariable(name, "TMP");
  if (name.empty()) return std::nullopt;
  return name;
}

std::optional<RunDirectory> RunDirectory::Make(const std::string& configured) {
  static_cast<void>(host::dos::MakeDir(configured, kUserOnly));  // it may exist already
  const std::optional<std::string> resolved = host::dos::ResolvePath(configured);
  if (!resolved) return std::nullopt;
  host::dos::UniqueFd parent(open(resolved->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!parent.Valid() || OthersMayRedirect(parent.Get())) return std::nullopt;
  const std::optional<std::string> name = host::dos::MakeUniqueDirAt(parent.Get(), kRunPrefix);
  if (!name) return std::nullopt;
  host::dos::UniqueFd own = host::dos::OpenDirectoryAt(parent.Get(), *name);
  if (!own.Valid() || !IsUsersAlone(own.Get())) {
    unlinkat(parent.Get(), name->c_str(), AT_REMOVEDIR);  // only while it is empty
    return std::nullopt;
  }
  return RunDirectory(std::move(parent), std::move(own), *name);
}

RunDirectory::RunDirectory(host::dos::UniqueFd parent, host::dos::UniqueFd own, std::string name)
    : parent_(std::move(parent)), own_(std::move(own)), name_(std::move(name)) {}

bool RunDirectory::Enter() const { return fchdir(own_.Get()) == 0; }

bool RunDirectory::Remove() const { return host::dos::RemoveTreeAt(parent_.Get(), name_); }

}  // namespace archive
