/*
 * Keeps each list free of duplicates and ordered by last use. Asking for a list that does not
 * exist yet creates it empty, so counts and look-ups need no special case.
 */
#include "tv/HistoryList.h"

#include <algorithm>

#include "tv/FrameworkState.h"

namespace tv {
namespace {

std::deque<std::string>& List(uchar id) { return State().HistoryLists[id]; }

}  // namespace

void HistoryAdd(uchar id, const std::string& text) {
  if (text.empty()) return;
  std::deque<std::string>& list = List(id);
  const auto old = std::find(list.begin(), list.end(), text);
  if (old != list.end()) list.erase(old);
  list.push_front(text);
  // A call adds at most one entry, so removing one restores the limit.
  if (list.size() > kMaxHistoryEntries) list.pop_back();
}

std::size_t HistoryCount(uchar id) { return List(id).size(); }

std::string HistoryStr(uchar id, std::size_t index) {
  const std::deque<std::string>& list = List(id);
  return index < list.size() ? list[index] : std::string();
}

}  // namespace tv
