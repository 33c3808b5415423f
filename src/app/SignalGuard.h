// Gives the terminal back when the program is ended by a signal or crashes, and
// around a stop.
#pragma once

namespace app {

void InstallSignalGuard();

}  // namespace app
