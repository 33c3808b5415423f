// What the application shell keeps between calls.
#pragma once

#include <cstdint>

namespace app {

struct TAppState {
  // Files opened through command-line wildcards so far.
  std::uint16_t WildcardCount = 0;

  void Reset() { *this = TAppState{}; }
};

[[nodiscard]] TAppState& State();

}  // namespace app
