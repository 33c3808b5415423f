#include "tv/FileCollection.h"

#include <sys/stat.h>

#include <algorithm>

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
  if (stat((directory + "..").c_str(), &info) == 0) entry.timeStamp = host::dos::PackDosTime(info.st_mtime);
  return entry;
}

int Group(const DirEntry& entry) {
  if (entry.name == "..") return 0;
  return (entry.attributes & faDirectory) ? 1 : 2;
}

std::vector<DirEntry> Subdirectories(const std::string& directory, std::uint8_t hidden) {
  std::vector<DirEntry> found = host::dos::FindFiles(directory + "*", faDirectory | hidden);
  std::erase_if(found, [](const DirEntry& entry) { return !(entry.attributes & faDirectory); });
  return found;
}

}  // namespace

bool TFileCollection::add(DirEntry entry) {
  if (count() >= kMaxCollectionSize || room_ < kFileEntryBytes) return false;
  room_ -= kFileEntryBytes;
  entries_.push_back(std::move(entry));
  return true;
}

bool TFileCollection::addAll(std::vector<DirEntry> entries) {
  for (DirEntry& entry : entries)
    if (!add(std::move(entry))) return false;
  return true;
}

bool TFileCollection::read(const std::string& directory, const std::string& wildCard) {
  entries_.clear();
  room_ = HeapRoom();
  const std::uint8_t hidden = wildCard.starts_with('.') ? faHidden : 0;
  const bool complete = addAll(host::dos::FindFiles(directory + wildCard, hidden)) &&
                        addAll(Subdirectories(directory, hidden)) && (directory == "/" || add(ParentEntry(directory)));
  std::stable_sort(entries_.begin(), entries_.end(),
                   [](const DirEntry& a, const DirEntry& b) { return Group(a) < Group(b); });
  return complete;
}

int TFileCollection::findPrefix(const std::string& prefix) const {
  const std::string wanted = host::dos::UpperStr(prefix);
  const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const DirEntry& entry) {
    return host::dos::UpperStr(entry.name).starts_with(wanted);
  });
  return found == entries_.end() ? -1 : static_cast<int>(found - entries_.begin());
}

}  // namespace tv

