// The system-error handler: while installed, a critical error of the DOS layer shows the
// German prompt on the bottom line and waits for Enter (retry) or Esc (fail).
#pragma once

#include "host/dos/CriticalError.h"

namespace tv {

// Shows the prompt for `error` and answers true for Enter, false for Esc.
bool SystemErrorPrompt(const host::dos::CriticalError& error);

}  // namespace tv
