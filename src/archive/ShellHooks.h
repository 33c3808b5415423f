// The host's video BIOS and print-screen entry points, and the shell window's hooks
// installed on them for the time a child runs.
#pragma once

#include "archive/ScreenVideoBios.h"
#include "archive/ShellRegion.h"

namespace archive {

// INT 10h: every video request of a child's output is made through this vector.
inline VideoHandler VideoVector = ScreenVideoBios;
// INT 5: no key on this host starts a print-screen; nothing is installed.
inline PrintScreenHandler PrintScreenVector;

// Installs ShellVideoHook and ShellPrintScreenHook while it lives: the vectors in force
// are saved in ShellRegion and put back on destruction.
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
