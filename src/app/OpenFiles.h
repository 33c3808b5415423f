// The two roads by which files are opened: the Open command with its dispatch on the
// extension, and the command line, which opens everything as text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/dos/UniqueFd.h"
#include "host/dos/FileNames.h"

namespace app {

// The Open command's dialog, on the current directory or on `directory`.
void OpenSelectedFile(const std::string& directory = {});

class TOpeningBatch;

// What the command line left for after its windows: the directories named, for the Open
// dialog once start-up is done, and whether Alt-X was typed while the files opened.
struct TCommandLineOpened {
  std::vector<std::string> directories;
  bool quitTyped = false;
};

// Opens every parameter as a text window, in time linear in their number; "-" (or,
// without one, the start) opens piped standard input, when there is a pipe, as
// "(Standardeingabe)". Directories are not opened but given back. Alt-X stops the
// opening.
[[nodiscard]] TCommandLineOpened OpenCommandLineFiles(const std::vector<std::string>& parameters,
                                                      host::dos::UniqueFd pipedInput = {});
void OpenMatchingFiles(const host::dos::UserFileName& pattern, TOpeningBatch& batch);

}  // namespace app
