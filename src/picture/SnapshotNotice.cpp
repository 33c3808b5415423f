/*
 * Shows the failure message at most once, remembering that in State() until a Reset clears it.
 */
#include "picture/SnapshotNotice.h"

#include "picture/PictureState.h"

namespace picture {

void TellSnapshotFailure(PictureHost& host, bool written) {
  if (written || State().SnapshotFailureTold) return;
  State().SnapshotFailureTold = true;
  host.MessageBox(kSnapshotFailedText, kErrorBox);
}

}  // namespace picture
