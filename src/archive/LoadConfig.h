// Finding and reading VELUTIX.CFG at start-up.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "archive/ListerConfig.h"
#include "tv/MessageBox.h"

namespace archive {

inline constexpr std::string_view kConfigFileName = "VELUTIX.CFG";
inline constexpr std::string_view kConfigNotFound = "Konfigurationsdatei VELUTIX.CFG nicht gefunden!";
inline constexpr std::string_view kConfigNotOpened = "Kann Konfigurationsdatei VELUTIX.CFG nicht öffnen!";
inline constexpr std::string_view kConfigNotRead = "Kann Konfigurationsdatei VELUTIX.CFG nicht lesen!";

// The file search rule: name itself (relative to the current directory), then name in
// each of the directories in turn, a '/' put between them unless the directory ends
// with one. The first that exists and is not a directory; empty when none does. Names
// are resolved case-insensitively. (A list, not a ';'-separated string: ';' is legal
// in host directory names.)
std::string FileSearch(const std::string& name, const std::vector<std::string>& directories);

struct ConfigLoad {
  TListerConfig config;      // all empty unless the file was read to its end
  std::string_view message;  // empty on success
};

// Searches VELUTIX.CFG in the current directory, then in the directory of programPath,
// and reads it.
ConfigLoad ReadConfig(const std::string& programPath);

using MessageBoxFunction = std::function<tv::ushort(std::string_view text, tv::ushort options)>;

// Fills ListerConfig from the configuration file beside the program (or in the current
// directory); a failure is shown in an error box and leaves the entries empty.
void LoadConfig(const MessageBoxFunction& messageBox = tv::MessageBox);

}  // namespace archive
