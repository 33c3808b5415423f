// The video BIOS beneath the shell window's hook on this host: the services that the
// hook passes on, carried out on the framework's screen cells.
#pragma once

#include "archive/ShellRegion.h"

namespace archive {

// 06h scrolls the window CL,CH - DL,DH up by AL rows (0 clears it), filling with BH.
// Every other service changes nothing: the hardware cursor stays as the framework set
// it, and the text-mode reads are not used on this host.
void ScreenVideoBios(VideoRegs& regs);

}  // namespace archive
