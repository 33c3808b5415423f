// Directory search (find first / find next) with DOS attributes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host::dos {

constexpr std::uint8_t faReadOnly = 0x01;   // the user may not write it
constexpr std::uint8_t faHidden = 0x02;     // the name begins with a dot
constexpr std::uint8_t faSystem = 0x04;
constexpr std::uint8_t faVolumeId = 0x08;
constexpr std::uint8_t faDirectory = 0x10;
constexpr std::uint8_t faArchive = 0x20;    // every regular file

struct DirEntry {
  std::string name;            // as the host spells it
  std::uint8_t attributes = 0;
  std::int64_t size = 0;       // 0 for directories
  std::uint32_t timeStamp = 0; // DOS packed local modification time (DosTime.h)
};

// The entries matching pattern, in byte order of their names. The directory part of
// pattern is resolved case-insensitively (an empty one is the current directory), the
// name part is matched with MatchWildcard. Regular files match; directories only when
// attributes holds faDirectory; hidden entries only when it holds faHidden (as DOS
// does). A symbolic link counts as what it points to; dangling links, FIFOs, sockets
// and devices never match, nor do "." and "..". A directory that does not exist
// gives no entries.
[[nodiscard]] std::vector<DirEntry> FindFiles(const std::string& pattern, std::uint8_t attributes);

}  // namespace host::dos
