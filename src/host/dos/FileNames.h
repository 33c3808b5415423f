// Host file names: the directory part ends at the last '/'; the extension runs from the
// last dot of the name part, except that a leading dot (a hidden name) starts none.
#pragma once

#include <string>

namespace host::dos {

struct PathParts {
  std::string directory;  // up to and including the last '/'; empty when there is none
  std::string name;       // the name without its extension
  std::string extension;  // from the dot on; empty when there is none
};

PathParts SplitPath(const std::string& path);

// The extension of path upper-cased with UpperStr (".ZIP"), for comparison as a whole.
std::string ExtensionOf(const std::string& path);

}  // namespace host::dos
