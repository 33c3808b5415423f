// What the hex viewer keeps between windows.
#pragma once

#include <cstdint>

namespace hexview {

struct THexViewState {
  // The number the next hex window takes. Hex-Open raises it first and lowers it again
  // when no window results; the application lowers it on every close. Wraps as a byte.
  std::uint8_t HexWindowCount = 0;

  void Reset() { *this = THexViewState{}; }
};

THexViewState& State();

}  // namespace hexview
