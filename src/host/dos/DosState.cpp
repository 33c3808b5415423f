/*
 * Creates the one shared DOS state on first use and hands out references to it.
 */
#include "host/dos/DosState.h"

namespace host::dos {

TDosState& State() {
  static TDosState state;
  return state;
}

}  // namespace host::dos
