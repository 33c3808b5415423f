#include "host/dos/DirectoryTree.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string_view>

#include "host/dos/DirectoryNames.h"

namespace host::dos {
namespace {

constexpr mode_t kUserOnly = 0700;
constexpr int kNameTries = 100;
// Lower case and digits only: two such names never differ in letter case alone.
constexpr std::string_view kNameCharacters = "abcdefghijklmnopqrstuvwxyz0123456789";

std::string RandomSuffix() {
  std::array<unsigned char, 6> bytes{};
  if (getrandom(bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) return {};
  std::string suffix;
  for (const unsigned char byte : bytes) suffix += kNameCharacters[byte % kNameCharacters.size()];
  return suffix;
}

// A directory of the user's without read, write or search permission (mode 000, 0300)
// is still the user's to empty: it is opened up through its parent before it is
// opened, and a link in its place is left alone.
void OpenUpAt(int parentFd, const std::string& name) {
  struct stat info {};
  if (fstatat(parentFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(info.st_mode)) return;
  if (info.st_uid != geteuid() || (info.st_mode & S_IRWXU) == S_IRWXU) return;
  fchmodat(parentFd, name.c_str(), (info.st_mode & 07777) | S_IRWXU, AT_SYMLINK_NOFOLLOW);
}

bool RemoveContents(int dirFd) {
  const std::optional<std::vector<std::string>> names = ReadDirectoryNames(dirFd);
  if (!names) return false;
  bool allRemoved = true;
  for (const std::string& name : *names) {
    struct stat info {};
    if (fstatat(dirFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
      allRemoved = allRemoved && errno == ENOENT;
      continue;
    }
    const bool removed = S_ISDIR(info.st_mode) ? RemoveTreeAt(dirFd, name) : unlinkat(dirFd, name.c_str(), 0) == 0;
    allRemoved = allRemoved && removed;
  }
  return allRemoved;
}

}  // namespace

std::optional<std::string> MakeUniqueDirAt(int parentFd, const std::string& prefix) {
  for (int attempt = 0; attempt < kNameTries; ++attempt) {
    const std::string suffix = RandomSuffix();
    if (suffix.empty()) return std::nullopt;
    const std::string name = prefix + suffix;
    if (mkdirat(parentFd, name.c_str(), kUserOnly) == 0) return name;
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

UniqueFd OpenDirectoryAt(int parentFd, const std::string& name) {
  return UniqueFd(openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

bool RemoveTreeAt(int parentFd, const std::string& name) {
  OpenUpAt(parentFd, name);
  const UniqueFd dirFd = OpenDirectoryAt(parentFd, name);
  if (!dirFd.Valid()) return false;
  const bool emptied = RemoveContents(dirFd.Get());
  return emptied && unlinkat(parentFd, name.c_str(), AT_REMOVEDIR) == 0;
}

}  // namespace host::dos
