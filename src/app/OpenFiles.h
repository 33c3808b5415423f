// The two roads by which files are opened: the Open command with its dispatch on the
// extension, and the command line, which opens everything as text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/dos/FileNames.h"

// Files opened through command-line wildcards so far; never reset.
extern std::uint16_t WildcardCount;

void OpenSelectedFile();
void OpenCommandLineFiles(const std::vector<std::string>& parameters);
void OpenMatchingFiles(const host::dos::UserFileName& pattern);
