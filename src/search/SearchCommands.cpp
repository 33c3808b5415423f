/*
 * Carries out the search commands by running a dialog where input is needed and passing the result
 * to the window's interior. Searching again skips the dialog if the target has a previous request,
 * and otherwise acts like a new search.
 */
#include "search/SearchCommands.h"

#include "search/SearchState.h"
#include "search/Searchable.h"

namespace search {

namespace {

void SearchFromDialog(WindowKind kind, TSearchable& target) {
  TSearchRequest& last = State().LastSearchOf(kind);
  if (auto request = RunSearchDialog(kind, last)) {
    request->fromMatch = false;
    // Stored before the search, so the next dialog offers the request whatever Find does.
    last = *request;
    target.Find(*request);
  }
}

}  // namespace

bool HandleSearchCommand(tv::ushort command, WindowKind kind, TSearchable& target) {
  switch (command) {
    case cmSearch:
      SearchFromDialog(kind, target);
      return true;
    case cmSearchAgain:
      if (const auto& previous = target.PreviousSearch()) {
        TSearchRequest again = *previous;
        again.fromMatch = true;
        target.Find(again);
      } else {
        SearchFromDialog(kind, target);
      }
      return true;
    case cmGoTo:
      if (const auto typed = RunGoToDialog(kind)) target.GoTo(*typed);
      return true;
    default:
      return false;
  }
}

}  // namespace search
