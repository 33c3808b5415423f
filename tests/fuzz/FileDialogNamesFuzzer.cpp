// The file dialog's name checks on any typed name, in a directory with a few entries of
// every kind: the expanded name is absolute and folded, whatever was typed, and the
// checks for an existing directory or file agree with the file system and the name.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <string>

#include "FuzzCheck.h"
#include "ScratchFile.h"
#include "host/dos/DosStrings.h"
#include "host/dos/FileNames.h"
#include "tv/FileDialogPaths.h"

namespace {

using fuzz::Check;

// A directory with a subdirectory, files, an umlaut name, a link to the subdirectory
// and a dangling link.
const fuzz::ScratchFile& Tree() {
  static const fuzz::ScratchFile tree("Datei.txt");
  static const bool made = [] {
    const std::string& root = tree.Directory();
    tree.Write(nullptr, 0);
    return ::mkdir((root + "/Sub").c_str(), 0755) == 0 && ::mkdir((root + "/\xC3\x84rger").c_str(), 0755) == 0 &&
           ::symlink("Sub", (root + "/ToSub").c_str()) == 0 && ::symlink("nowhere", (root + "/Lost").c_str()) == 0;
  }();
  Check(made, "the directory tree can be made");
  return tree;
}

void CheckFolded(const std::string& expanded, const std::string& path) {
  Check(expanded.starts_with('/'), "the expanded name is absolute");
  Check(expanded.find("//") == std::string::npos, "the expanded name has no empty component");
  Check(expanded.find("/./") == std::string::npos && !expanded.ends_with("/."), "the expanded name has no . component");
  Check(expanded.find("/../") == std::string::npos && !expanded.ends_with("/.."),
        "the expanded name has no .. component");
  Check(expanded.ends_with('/') == (expanded == "/" || path.ends_with('/')),
        "the expanded name ends in / exactly when the name typed does");
  Check(tv::ExpandFileName("/", expanded) == expanded, "expanding an expanded name changes nothing");
  const host::dos::PathParts parts = host::dos::SplitPath(expanded);
  Check(parts.directory + parts.name + parts.extension == expanded, "the parts make the name");
}

void CheckExisting(const std::string& expanded) {
  const std::optional<std::string> directory = tv::ExistingDirectory(expanded);
  const bool file = tv::ExistingNonDirectory(expanded);
  Check(!directory || !file, "a name is a directory or a file, not both");
  if (!directory) return;
  struct stat info {};
  Check(directory->ends_with('/'), "a directory's spelling ends in /");
  Check(::stat(directory->c_str(), &info) == 0 && S_ISDIR(info.st_mode), "an existing directory is one");
  const std::string name = expanded.ends_with('/') ? expanded : expanded + '/';
  Check(host::dos::UpperStr(*directory) == host::dos::UpperStr(name), "a directory's spelling differs in case only");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string directory = Tree().Directory() + "/";
  const std::string typed(reinterpret_cast<const char*>(data), size);
  const std::string expanded = tv::ExpandFileName(directory, typed);
  CheckFolded(expanded, typed.starts_with('/') ? typed : directory + typed);
  CheckExisting(expanded);
  return 0;
}
