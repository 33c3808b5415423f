// Reading files and the configuration the build installs, for the archive tests.
#pragma once

#include <string>

#include "archive/ListerConfig.h"

namespace archive::testing {

// The whole content of a file; empty when it cannot be read.
std::string ReadFile(const std::string& path);

// The configuration the build installs, as the reader takes it.
TListerConfig DefaultConfig();

}  // namespace archive::testing
