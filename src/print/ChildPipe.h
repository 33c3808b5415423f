// The descriptors a print program is started with: a pipe, and /dev/null for the
// streams it gets nothing on or whose output goes nowhere. All are above the standard
// streams and closed on exec.
#pragma once

#include "host/dos/UniqueFd.h"

namespace print {

struct TChildPipe {
  host::dos::UniqueFd read, write, nowhere;
  // Every one of them is open.
  bool Valid() const { return read.Valid() && write.Valid() && nowhere.Valid(); }
};

[[nodiscard]] TChildPipe MakeChildPipe();

}  // namespace print
