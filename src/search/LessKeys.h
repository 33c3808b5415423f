// less's keys in text and hex windows, beside the DOS program's: Space and f page down,
// b page up, j/k a line, g/< the start, G/> the end, / and ? the search dialog forward
// and backward, n and N the search again in the same and the other direction, F
// following the end, & filtering lines, q closing the window, h the key help.
#pragma once

#include "search/SearchDialogs.h"
#include "search/Searchable.h"
#include "tv/View.h"

namespace search {

// Carries out the key typed in a window of the kind. A paging key becomes the DOS
// program's key for it, left in the event for the window's scroller; any other of
// less's keys is done here for `window` and the event cleared. Every other event stays
// as it is.
void TakeLessKey(tv::TEvent& event, WindowKind kind, TSearchable& target, tv::TView& window);

}  // namespace search
