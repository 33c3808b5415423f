// Invariant checks of the fuzz targets: a broken one names itself and aborts, which the
// fuzzer reports as a finding and keeps the input that caused it.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline void Check(bool holds, const char* invariant) {
  if (holds) return;
  std::fprintf(stderr, "invariant broken: %s\n", invariant);
  std::abort();
}

}  // namespace fuzz
