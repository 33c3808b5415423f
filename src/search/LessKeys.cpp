/*
 * Translates typed characters into paging keys, searches or commands through one table.
 * TakeLessKey finds the row for a key press, then either rewrites the event and leaves it for
 * later handling, or acts on the target or window and clears it. Events without a matching row
 * pass through untouched.
 */
#include "search/LessKeys.h"

#include <array>

#include "search/SearchCommands.h"
#include "search/SearchState.h"
#include "services/ViewCommands.h"
#include "tv/Keys.h"
#include "tv/View.h"

namespace search {

namespace {

enum class LessAction { Key, SearchForward, SearchBackward, Again, AgainOtherWay, Command };

struct TLessKey {
  char32_t typed;
  LessAction action;
  tv::ushort meaning;  // the key for Key, the command for Command
};

// Letter case counts: f pages down while F sends a command, and n and N search in different
// directions.
constexpr std::array kLessKeys = {
    TLessKey{U' ', LessAction::Key, tv::kbPgDn},
    TLessKey{U'f', LessAction::Key, tv::kbPgDn},
    TLessKey{U'b', LessAction::Key, tv::kbPgUp},
    TLessKey{U'j', LessAction::Key, tv::kbDown},
    TLessKey{U'k', LessAction::Key, tv::kbUp},
    TLessKey{U'g', LessAction::Key, tv::kbCtrlPgUp},
    TLessKey{U'<', LessAction::Key, tv::kbCtrlPgUp},
    TLessKey{U'G', LessAction::Key, tv::kbCtrlPgDn},
    TLessKey{U'>', LessAction::Key, tv::kbCtrlPgDn},
    TLessKey{U'/', LessAction::SearchForward, 0},
    TLessKey{U'?', LessAction::SearchBackward, 0},
    TLessKey{U'n', LessAction::Again, 0},
    TLessKey{U'N', LessAction::AgainOtherWay, 0},
    TLessKey{U'F', LessAction::Command, services::cmFollowEnd},
    TLessKey{U'&', LessAction::Command, services::cmFilterLines},
    TLessKey{U'q', LessAction::Command, tv::cmClose},
    TLessKey{U'h', LessAction::Command, services::cmKeyHelp},
};

const TLessKey* LessKeyOf(const tv::KeyDownEvent& key) {
  if (key.text == 0) return nullptr;
  for (const TLessKey& less : kLessKeys)
    if (less.typed == key.text) return &less;
  return nullptr;
}

// The search dialog with its direction set as the key says.
void SearchFromDialogGoing(bool backwards, WindowKind kind, TSearchable& target) {
  // The direction goes into the kind's stored request before the command runs, so it is in place
  // when the command is handled.
  State().LastSearchOf(kind).backwards = backwards;
  (void)HandleSearchCommand(cmSearch, kind, target);
}

// The last search once more the other way; the next n keeps the first direction.
void SearchAgainOtherWay(WindowKind kind, TSearchable& target) {
  const std::optional<TSearchRequest> previous = target.PreviousSearch();
  // With no earlier search to turn round, the dialog is used with the stored direction flipped,
  // forward becoming backward.
  if (!previous) return SearchFromDialogGoing(!State().LastSearchOf(kind).backwards, kind, target);
  TSearchRequest other = *previous;
  other.backwards = !other.backwards;
  other.fromMatch = true;
  target.Find(other);
  // The unflipped request is remembered after Find, so whatever Find itself remembers cannot leave
  // the reversed direction behind.
  target.RememberSearch(*previous);
}

void Send(tv::ushort command, tv::TView& from) {
  if (tv::TView::commandEnabled(command)) from.putMessage(tv::evCommand, command);
}

}  // namespace

void TakeLessKey(tv::TEvent& event, WindowKind kind, TSearchable& target, tv::TView& window) {
  if (event.what != tv::evKeyDown) return;
  const TLessKey* less = LessKeyOf(event.keyDown);
  if (!less) return;
  if (less->action == LessAction::Key) {
    event.keyDown.keyCode = less->meaning;
    // With the text at zero LessKeyOf ignores the event, so it now counts as a paging key and no
    // longer as a typed character.
    event.keyDown.text = 0;
    return;
  }
  switch (less->action) {
    case LessAction::SearchForward: SearchFromDialogGoing(false, kind, target); break;
    case LessAction::SearchBackward: SearchFromDialogGoing(true, kind, target); break;
    case LessAction::Again: (void)HandleSearchCommand(cmSearchAgain, kind, target); break;
    case LessAction::AgainOtherWay: SearchAgainOtherWay(kind, target); break;
    // Key rows have returned above, so only Command rows arrive here. Even when Send drops a
    // disabled command, the event is cleared below.
    default: Send(less->meaning, window); break;
  }
  window.clearEvent(event);
}

}  // namespace search
