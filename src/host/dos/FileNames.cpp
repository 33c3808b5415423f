/*
 * Cuts host paths into directory, name and extension by string search alone, without asking the
 * file system. The three parts joined in order give the original path again, so a caller can
 * rebuild any tail of it.
 */
#include "host/dos/FileNames.h"

#include "host/dos/DosStrings.h"

namespace host::dos {
namespace {

// The position of the dot that starts the extension of a name, or npos.
std::size_t ExtensionDot(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return std::string::npos;
  // A name made only of dots, such as "..", has its last dot past position 0 but still has no
  // extension.
  if (name.find_first_not_of('.') == std::string::npos) return std::string::npos;
  return dot;
}

}  // namespace

PathParts SplitPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  PathParts parts;
  parts.directory = path.substr(0, nameStart);
  const std::string fileName = path.substr(nameStart);
  const std::size_t dot = ExtensionDot(fileName);
  parts.name = fileName.substr(0, dot);
  if (dot != std::string::npos) parts.extension = fileName.substr(dot);
  return parts;
}

UserFileName UserFileName::Given(std::string spelled) {
  // The upper-cased copy must be made first, because spelled is moved away in the next step.
  std::string shown = UpperStr(spelled);
  return UserFileName(std::move(shown), std::move(spelled));
}

std::string ExtensionOf(const std::string& path) {
  return UpperStr(SplitPath(path).extension);
}

}  // namespace host::dos
