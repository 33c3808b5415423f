/*
 * Gathers one directory's entries into three groups and shows them as a single indexed sequence.
 * read() empties and refills the groups, asking canAdd() before each entry. It fills them in
 * another order than at() numbers them, so when room runs out ".." is the first to go, then
 * directories.
 */
#include "tv/FileCollection.h"

#include <sys/stat.h>

#include "host/dos/DosStrings.h"
#include "host/dos/DosTime.h"
#include "tv/HeapBudget.h"

namespace tv {
namespace {

using host::dos::DirEntry;
using host::dos::faDirectory;
using host::dos::faHidden;

DirEntry ParentEntry(const std::string& directory) {
  DirEntry entry;
  entry.name = "..";
  entry.attributes = faDirectory;
  struct stat info {};
  // If stat fails, ".." is still listed, with the time stamp it has by default.
  if (stat((directory + "..").c_str(), &info) == 0) entry.timeStamp = host::dos::PackDosTime(info.st_mtime);
  return entry;
}

std::vector<DirEntry> Subdirectories(const std::string& directory, std::uint8_t hidden) {
  std::vector<DirEntry> found = host::dos::FindFiles(directory + "*", faDirectory | hidden);
  // Only directories stay; otherwise a file matching the wildcard, which read() has already added,
  // would be listed twice.
  std::erase_if(found, [](const DirEntry& entry) { return !(entry.attributes & faDirectory); });
  return found;
}

}  // namespace

int TFileCollection::count() const {
  return (parent_ ? 1 : 0) + static_cast<int>(directories_.size() + files_.size());
}

const DirEntry& TFileCollection::at(int index) const {
  if (parent_) {
    if (index == 0) return *parent_;
    --index;
  }
  // With "..", 2 directories and 3 files, index 4 becomes 3 here and gives files_[1]. The caller
  // keeps index within 0 to count() - 1.
  const auto i = static_cast<std::size_t>(index);
  return i < directories_.size() ? directories_[i] : files_[i - directories_.size()];
}

bool TFileCollection::canAdd() const { return count() < kMaxCollectionSize && HeapRoom() >= kFileEntryBytes; }

bool TFileCollection::addAll(std::vector<DirEntry> found, std::deque<DirEntry>& group) {
  for (DirEntry& entry : found) {
    if (!canAdd()) return false;
    group.push_back(std::move(entry));
  }
  return true;
}

bool TFileCollection::read(const std::string& directory, const std::string& wildCard) {
  parent_.reset();
  directories_.clear();
  files_.clear();
  const std::uint8_t hidden = wildCard.starts_with('.') ? faHidden : 0;
  if (!addAll(host::dos::FindFiles(directory + wildCard, hidden), files_)) return false;
  if (!addAll(Subdirectories(directory, hidden), directories_)) return false;
  if (directory == "/") return true;
  if (!canAdd()) return false;
  parent_ = ParentEntry(directory);
  return true;
}

int TFileCollection::findPrefix(const std::string& prefix) const {
  // An empty prefix matches the first entry, if there is one.
  const std::string wanted = host::dos::UpperStr(prefix);
  for (int i = 0; i < count(); ++i)
    if (host::dos::UpperStr(at(i).name).starts_with(wanted)) return i;
  return -1;
}

}  // namespace tv
