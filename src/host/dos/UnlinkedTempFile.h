// A temporary file that has no name: it disappears with its last descriptor, on every
// way out of the program.
#pragma once

#include <string>

#include "host/dos/UniqueFd.h"

namespace host::dos {

// The directory for temporary files: $TMPDIR, or /tmp.
std::string TemporaryDirectory();

// Opens a new, empty file for reading and writing in `directory` that no other process
// can open by name (O_TMPFILE; where the file system lacks it, a file made by mkstemp and
// unlinked at once). Invalid, with errno set, when neither works.
UniqueFd OpenUnlinkedTempFile(const std::string& directory);

}  // namespace host::dos
