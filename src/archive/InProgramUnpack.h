// The program's own unpacking as the user sees it: a notice with the entries and bytes
// unpacked so far, which Esc stops, and one message when the archive was not unpacked
// whole.
#pragma once

namespace archive {

// Unpacks the archive open at archiveFd into the directory held open at directoryFd.
void UnpackInProgram(int archiveFd, int directoryFd);

}  // namespace archive
