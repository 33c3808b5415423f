// The last file name or mask used: the print dialog offers it, the Open command and the
// archive workflow set it. "*.*" once the application is up.
#pragma once

#include <string>

extern std::string LastFileSpec;
