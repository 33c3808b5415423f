// The entries that the file dialog lists for one directory and wildcard.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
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
  // for a wildcard that begins with a dot. Entries are added until the heap has no room
  // for the next one above its low-memory reserve, or the collection is full (a
  // directory of more than 16,380 entries thus shows the first 16,380 in that order);
  // answers whether all fitted. The entries are kept in the order "..", the
  // directories, the files, each group in byte order.
  bool read(const std::string& directory, const std::string& wildCard);

  int count() const;
  const host::dos::DirEntry& at(int index) const;
  // The first entry whose name begins with prefix, letters compared as UpperStr folds
  // them; -1 when there is none.
  int findPrefix(const std::string& prefix) const;

 private:
  bool canAdd() const;
  bool addAll(std::vector<host::dos::DirEntry> found, std::deque<host::dos::DirEntry>& group);

  // Kept in small blocks, so that filling the heap to its last entries never takes a
  // large block at once.
  std::optional<host::dos::DirEntry> parent_;
  std::deque<host::dos::DirEntry> directories_;
  std::deque<host::dos::DirEntry> files_;
};

}  // namespace tv
