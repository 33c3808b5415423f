// What the DOS services keep for the whole run: the critical-error hook.
#pragma once

#include "host/dos/CriticalError.h"

namespace host::dos {

struct TDosState {
  // Asked whether a call that failed with a critical error is repeated; none at first.
  CriticalErrorHandler CriticalErrorHook;

  void Reset() { *this = TDosState{}; }
};

[[nodiscard]] TDosState& State();

}  // namespace host::dos
