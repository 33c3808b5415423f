// What printing keeps for the whole run: the channel to LPT1.
#pragma once

#include "print/PrinterChannel.h"

namespace print {

struct TPrintState {
  // The program's channel, opened at start-up.
  TPrinterChannel PrinterChannel;

  void Reset() { *this = TPrintState{}; }
};

[[nodiscard]] TPrintState& State();

}  // namespace print
