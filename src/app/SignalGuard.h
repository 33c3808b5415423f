// Gives the terminal back when the program is ended by a signal or crashes.
#pragma once

void InstallSignalGuard();
