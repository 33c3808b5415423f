/*
 * Collects a line's matches by restarting Find at each match's end; an empty match stops the loop,
 * which could otherwise repeat forever.
 */
#include "search/LineMatcher.h"

namespace search {

std::vector<TCellMatch> TLineMatcher::FindAll(const TShownText& line) const {
  std::vector<TCellMatch> matches;
  for (auto match = Find(line, 0, false); match && match->length > 0;
       match = Find(line, match->column + match->length, false))
    matches.push_back(*match);
  return matches;
}

}  // namespace search
