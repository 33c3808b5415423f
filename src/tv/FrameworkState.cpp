/*
 * Creates the framework's single state at the first call and returns that same object afterwards.
 */
#include "tv/FrameworkState.h"

namespace tv {

TFrameworkState& State() {
  static TFrameworkState state;
  return state;
}

}  // namespace tv
