// What the framework keeps for the whole run besides its views: the heap budget and the
// history lists of the input lines. (The count of bytes in use stays beside operator
// new: it is kept before main and after static objects are gone.)
#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <string>

#include "tv/HeapBudget.h"
#include "tv/Objects.h"

namespace tv {

struct TFrameworkState {
  std::size_t HeapBudget = HeapBudgetFromEnvironment();
  // A shortage was found and the event loop has not yet seen the reserve whole again.
  bool MemoryDipped = false;
  // By list number: earlier entries, the newest first.
  std::map<uchar, std::deque<std::string>> HistoryLists;

  void Reset() { *this = TFrameworkState{}; }
};

TFrameworkState& State();

}  // namespace tv
