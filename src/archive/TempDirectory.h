// The temporary directory an archive is unpacked into: its name from the configuration
// or the environment, and the checks that make it safe to enter and empty.
#pragma once

#include <optional>
#include <string>

namespace archive {

struct TempDirName {
  std::string name;              // as spelled, without a trailing '/'
  bool fromEnvironment = false;  // named by TEMP or TMP: never removed
};

// entry is the configuration's line 1: "$TEMP" or "$TMP" (whole, any letter case) take
// the variable's value, anything else is the name itself. Nothing when no name results
// (an empty entry, an unset or empty variable).
std::optional<TempDirName> TempDirFromSpec(const std::string& entry);

// name made absolute against directory (the current one when relative names are met).
std::string AbsolutePath(const std::string& name, const std::string& directory);

// Creates the directory, one level deep, open to the user only; nothing happens when it
// exists already or cannot be created.
void MakePrivateDir(const std::string& path);

// True when path is the current directory, a real directory (not a symbolic link) and
// the user's own: nobody else can have put links or files of theirs in its place.
bool IsOwnCurrentDirectory(const std::string& path);

}  // namespace archive
