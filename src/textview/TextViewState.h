// What the text viewer keeps between windows.
#pragma once

#include <cstdint>

#include "search/SearchRequest.h"

namespace textview {

struct TTextViewState {
  // The number the next text window takes; starts at 1 and only ever grows.
  std::uint16_t TextWindowNo = 1;
  // The last filter asked for, to fill in the next filter dialog.
  search::TSearchRequest LastFilter;

  void Reset() { *this = TTextViewState{}; }
};

TTextViewState& State();

}  // namespace textview
