// What the search commands keep between calls: the last search of each kind of window,
// offered by the next dialog.
#pragma once

#include "search/SearchDialogs.h"
#include "search/SearchRequest.h"

namespace search {

struct TSearchState {
  TSearchRequest LastTextSearch;
  TSearchRequest LastHexSearch;

  [[nodiscard]] TSearchRequest& LastSearchOf(WindowKind kind) { return kind == WindowKind::Text ? LastTextSearch : LastHexSearch; }
  void Reset() { *this = TSearchState{}; }
};

[[nodiscard]] TSearchState& State();

}  // namespace search
