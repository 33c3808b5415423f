// Viewing an archive: its unpacker runs in a shell window into the temporary directory,
// the user picks one of the unpacked files, which is shown as text, and the temporary
// files are deleted on request.
#pragma once

#include <string>

#include "host/dos/FileNames.h"

namespace archive {

// archiveName is the full name the file dialog gave (extension .ZIP, .ARJ, .LZH or
// .HYP). Every failure is shown to the user here.
void UnpackArchive(const host::dos::UserFileName& archiveName);

}  // namespace archive
