// Finding and reading VELUTIX.CFG at start-up.
#pragma once

#include <sys/stat.h>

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
[[nodiscard]] std::string FileSearch(const std::string& name, const std::vector<std::string>& directories);

struct ConfigLoad {
  TListerConfig config;      // all empty unless the file was read to its end
  std::string_view message;  // empty on success
};

// A configuration file from elsewhere may name commands of a stranger: it is only used
// when it is the user's own and nobody else may write it.
[[nodiscard]] bool MayTrustConfigFile(const struct stat& info, uid_t user);

// Asked before a trustworthy VELUTIX.CFG of the start directory is used: true for yes.
using ConfigQuestion = std::function<bool()>;

// Reads VELUTIX.CFG from the current directory when that is the directory of
// programPath, or when the file there may be trusted and the user agrees; otherwise
// from the directory of programPath.
[[nodiscard]] ConfigLoad ReadConfig(const std::string& programPath, const ConfigQuestion& useStartDirConfig);

using MessageBoxFunction = std::function<tv::ushort(std::string_view text, tv::ushort options)>;

inline constexpr std::string_view kStartDirConfigQuestion =
    "VELUTIX.CFG im Startverzeichnis nennt Befehle zum Entpacken, die ausgef\u00fchrt werden. "
    "Diese Datei verwenden?";

// Fills State().ListerConfig from the configuration file beside the program (or in the current
// directory, after the user's yes); a failure is shown in an error box and leaves the
// entries empty.
void LoadConfig(const MessageBoxFunction& messageBox = tv::MessageBox);

}  // namespace archive
