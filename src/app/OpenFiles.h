// The two roads by which files are opened: the Open command with its dispatch on the
// extension, and the command line, which opens everything as text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/Switches.h"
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

// Opens every parameter as a text window, in time linear in their number, and carries out
// its start command there once the windows are shown; "-" (or, without one, the start,
// with `inputStart`) opens piped standard input, when there is a pipe, as
// "(Standardeingabe)". Directories are not opened but given back. Alt-X stops the
// opening.
[[nodiscard]] TCommandLineOpened OpenCommandLineFiles(const std::vector<TFileParameter>& parameters,
                                                      host::dos::UniqueFd pipedInput = {},
                                                      const std::optional<TStartCommand>& inputStart = {});
void OpenMatchingFiles(const host::dos::UserFileName& pattern, TOpeningBatch& batch,
                       const std::optional<TStartCommand>& start = {});

}  // namespace app
