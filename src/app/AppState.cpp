/*
 * Holds the shell's one shared TAppState, built on the first call.
 */
#include "app/AppState.h"

namespace app {

TAppState& State() {
  static TAppState state;
  return state;
}

}  // namespace app
