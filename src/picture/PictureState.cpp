/*
 * Hands out the single state that set-ups, writers and display code share, created on first use.
 */
#include "picture/PictureState.h"

namespace picture {

TPictureState& State() {
  static TPictureState state;
  return state;
}

}  // namespace picture
