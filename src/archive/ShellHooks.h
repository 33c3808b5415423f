// The host's video BIOS and print-screen entry points, and the shell window's hooks
// installed on them for the time a child runs.
#pragma once

#include "archive/ArchiveState.h"

namespace archive {

// Installs ShellVideoHook and ShellPrintScreenHook while it lives: the vectors in force
// are saved in State().ShellRegion and put back on destruction.
class ShellHooks {
 public:
  ShellHooks();
  ~ShellHooks();
  ShellHooks(const ShellHooks&) = delete;
  ShellHooks& operator=(const ShellHooks&) = delete;
};

// Clears the region and homes the cursor through the installed hook: a scroll-up of
// zero lines in Attr, then the cursor to (0, 0) on page 0.
void ClearAndHomeRegion();

}  // namespace archive
