/*
 * Keeps the archive viewer's one state object, built at the first call of State() and shared by
 * all callers.
 */
#include "archive/ArchiveState.h"

namespace archive {

TArchiveState& State() {
  static TArchiveState state;
  return state;
}

}  // namespace archive
