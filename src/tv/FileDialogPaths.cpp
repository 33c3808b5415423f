/*
 * Makes typed names absolute and looks up what they lead to. ExpandFileName() works on the text
 * alone and so also serves names that do not exist. The two queries share Resolve(), which goes to
 * the file system, and both answer a failed lookup as "no".
 */
#include "tv/FileDialogPaths.h"

#include <sys/stat.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "host/dos/PathResolution.h"

namespace tv {
namespace {

// The result holds views into path, so the text behind it must outlive them. "/a/b/../c" gives "a"
// and "c".
std::vector<std::string_view> FoldedComponents(std::string_view path) {
  std::vector<std::string_view> kept;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = std::min(path.find('/', start), path.size());
    const std::string_view component = path.substr(start, slash - start);
    if (component == "..") {
      // A ".." with nothing left to remove is dropped, which keeps the path from rising above the
      // root.
      if (!kept.empty()) kept.pop_back();
    } else if (!component.empty() && component != ".") {
      kept.push_back(component);
    }
    start = slash + 1;
  }
  return kept;
}

struct ResolvedEntry {
  std::string spelling;
  bool directory;
};

// The host spelling of an existing path and whether what it leads to is a directory.
std::optional<ResolvedEntry> Resolve(const std::string& path) {
  std::optional<std::string> spelling = host::dos::ResolvePath(path);
  struct stat info {};
  if (!spelling || stat(spelling->c_str(), &info) != 0) return std::nullopt;
  return ResolvedEntry{std::move(*spelling), S_ISDIR(info.st_mode)};
}

}  // namespace

std::string ExpandFileName(const std::string& directory, const std::string& typed) {
  // A named string, because the views in the loop below point into it.
  const std::string path = typed.starts_with('/') ? typed : directory + typed;
  std::string expanded;
  for (std::string_view component : FoldedComponents(path)) {
    expanded += '/';
    expanded += component;
  }
  // The root folds to no components at all and gets its '/' here.
  if (expanded.empty() || path.ends_with('/')) expanded += '/';
  return expanded;
}

std::optional<std::string> ExistingDirectory(const std::string& path) {
  std::optional<ResolvedEntry> entry = Resolve(path);
  if (!entry || !entry->directory) return std::nullopt;
  if (!entry->spelling.ends_with('/')) entry->spelling += '/';
  return std::move(entry->spelling);
}

bool ExistingNonDirectory(const std::string& path) {
  const std::optional<ResolvedEntry> entry = Resolve(path);
  // A missing entry gives false too, so false does not mean that path is a directory.
  return entry && !entry->directory;
}

}  // namespace tv
