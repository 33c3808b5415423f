// The entries that the file dialog lists for one directory and wildcard.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "host/dos/FindFiles.h"

namespace tv {

// The most items a collection holds.
inline constexpr int kMaxCollectionSize = 16380;
// What one entry takes of the heap: attribute, time stamp, size and a 12-character name.
inline constexpr std::size_t kFileEntryBytes = 22;

class TFileCollection {
 public:
  // Reads directory (absolute, ending in '/'): first the files matching wildCard, then
  // its subdirectories, then "..", unless it is the root. Hidden entries are read only
  // for a wildcard that begins with a dot. Each entry is charged kFileEntryBytes against
  // the heap room there was when reading began; entries are added until one does not
  // fit that room or the collection's capacity. Answers whether all fitted. The entries
  // are kept as "..", the directories, the files, each group in byte order.
  bool read(const std::string& directory, const std::string& wildCard);

  int count() const { return static_cast<int>(entries_.size()); }
  const host::dos::DirEntry& at(int index) const { return entries_[static_cast<std::size_t>(index)]; }
  // The first entry whose name begins with prefix, letters compared as UpperStr folds
  // them; -1 when there is none.
  int findPrefix(const std::string& prefix) const;

 private:
  bool add(host::dos::DirEntry entry);
  bool addAll(std::vector<host::dos::DirEntry> entries);

  std::vector<host::dos::DirEntry> entries_;
  std::size_t room_ = 0;
};

}  // namespace tv
