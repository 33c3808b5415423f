// What the text viewer keeps between windows.
#pragma once

#include <cstdint>

namespace textview {

struct TTextViewState {
  // The number the next text window takes; starts at 1 and only ever grows.
  std::uint16_t TextWindowNo = 1;

  void Reset() { *this = TTextViewState{}; }
};

TTextViewState& State();

}  // namespace textview
