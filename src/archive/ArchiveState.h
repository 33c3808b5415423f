// What the archive viewer keeps for the whole run, in one place: the configuration,
// the shell window's region and the video vectors its hooks are installed on.
#pragma once

#include "archive/ListerConfig.h"
#include "archive/ScreenVideoBios.h"
#include "archive/ShellRegion.h"

namespace archive {

struct TArchiveState {
  // Read once at start-up, unchanged afterwards.
  TListerConfig ListerConfig;
  TShellRegion ShellRegion;
  TBiosCursorArea BiosCursorArea;
  // INT 10h: every video request of a child's output is made through this vector.
  VideoHandler VideoVector = ScreenVideoBios;
  // INT 5: no key on this host starts a print-screen; nothing is installed.
  PrintScreenHandler PrintScreenVector;

  void Reset() { *this = TArchiveState{}; }
};

[[nodiscard]] TArchiveState& State();

}  // namespace archive
