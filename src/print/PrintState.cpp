/*
 * Holds the one TPrintState, built when State() is first called.
 */
#include "print/PrintState.h"

namespace print {

TPrintState& State() {
  static TPrintState state;
  return state;
}

}  // namespace print
