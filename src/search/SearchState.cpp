/*
 * Holds the one search state of the program, created on the first call and shared by reference.
 */
#include "search/SearchState.h"

namespace search {

TSearchState& State() {
  static TSearchState state;
  return state;
}

}  // namespace search
