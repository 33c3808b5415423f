// Host file names: the directory part ends at the last '/'; the extension runs from the
// last dot of the name part, except that a leading dot (a hidden name) starts none.
#pragma once

#include <string>
#include <utility>

namespace host::dos {

struct PathParts {
  std::string directory;  // up to and including the last '/'; empty when there is none
  std::string name;       // the name without its extension
  std::string extension;  // from the dot on; empty when there is none
};

[[nodiscard]] PathParts SplitPath(const std::string& path);

// The extension of path upper-cased with UpperStr (".ZIP"), for comparison as a whole.
[[nodiscard]] std::string ExtensionOf(const std::string& path);

// A file name as the program shows it and as it is opened. Names the user gives are
// shown upper-cased (titles, messages, the extension dispatch) but opened as spelled, so
// that of two names that differ only in case each opens its own file; resolution falls
// back case-insensitively when that spelling does not exist.
struct UserFileName {
  // A name the program was given as it stands: shown and opened alike.
  UserFileName(std::string name) : shown(name), spelled(std::move(name)) {}
  // A name the user typed, picked or passed: shown upper-cased.
  [[nodiscard]] static UserFileName Given(std::string spelled);

  std::string shown;
  std::string spelled;

 private:
  UserFileName(std::string shownName, std::string spelledName)
      : shown(std::move(shownName)), spelled(std::move(spelledName)) {}
};

}  // namespace host::dos
