/*
 * Lists one directory and filters it: the pattern is split, its directory part is resolved and
 * opened, and each name that passes the wildcard test is then examined relative to that open
 * descriptor. An entry that cannot be examined is left out, and a directory that cannot be opened
 * or read gives an empty list, so the caller cannot tell a failure from a search without matches.
 */
#include "host/dos/FindFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "host/dos/DirectoryNames.h"
#include "host/dos/DosTime.h"
#include "host/dos/FileNames.h"
#include "host/dos/PathResolution.h"
#include "host/dos/Wildcard.h"

namespace host::dos {
namespace {

bool IsHidden(const std::string& name) { return name[0] == '.'; }

// The attributes of what name points to, or nothing when it must not match.
std::optional<std::uint8_t> TypeAttribute(const struct stat& info, std::uint8_t wanted) {
  if (S_ISREG(info.st_mode)) return faArchive;
  if (S_ISDIR(info.st_mode) && (wanted & faDirectory) != 0) return faDirectory;
  return std::nullopt;
}

std::optional<DirEntry> EntryFor(int dirFd, const std::string& name, std::uint8_t wanted) {
  // Tested before the system calls, so a hidden name that was not asked for costs no fstatat.
  if (IsHidden(name) && (wanted & faHidden) == 0) return std::nullopt;
  struct stat info {};
  if (fstatat(dirFd, name.c_str(), &info, 0) != 0) return std::nullopt;  // follows links
  const std::optional<std::uint8_t> type = TypeAttribute(info, wanted);
  if (!type) return std::nullopt;
  DirEntry entry;
  entry.name = name;
  entry.attributes = *type;
  if (IsHidden(name)) entry.attributes |= faHidden;
  // AT_EACCESS checks with the effective ids, as a real open would. Whatever the reason for the
  // failure, the entry is marked read-only.
  if (faccessat(dirFd, name.c_str(), W_OK, AT_EACCESS) != 0) entry.attributes |= faReadOnly;
  entry.size = *type == faArchive ? static_cast<std::int64_t>(info.st_size) : 0;
  entry.timeStamp = PackDosTime(info.st_mtime);
  return entry;
}

std::optional<std::string> SearchDirectory(const std::string& directoryPart) {
  // An empty part must not reach ResolvePath, which answers nothing for an empty path.
  if (directoryPart.empty()) return ".";
  return ResolvePath(directoryPart);
}

}  // namespace

std::vector<DirEntry> FindFiles(const std::string& pattern, std::uint8_t attributes) {
  const PathParts parts = SplitPath(pattern);
  const std::optional<std::string> directory = SearchDirectory(parts.directory);
  if (!directory) return {};
  const UniqueFd dirFd = OpenDirectory(*directory);
  if (!dirFd.Valid()) return {};
  const std::optional<std::vector<std::string>> names = ReadDirectoryNames(dirFd.Get());
  if (!names) return {};
  const std::string namePattern = parts.name + parts.extension;
  std::vector<DirEntry> entries;
  for (const std::string& name : *names) {
    if (!MatchWildcard(namePattern, name)) continue;
    if (std::optional<DirEntry> entry = EntryFor(dirFd.Get(), name, attributes)) {
      entries.push_back(std::move(*entry));
    }
  }
  return entries;
}

}  // namespace host::dos
