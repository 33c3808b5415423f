// The menu bar's loop as a pure function: from what the loop knows and one event to what
// it knows next, or to its end with the command chosen (0 for none).
#pragma once

#include "tv/Event.h"
#include "tv/Menu.h"

namespace tv {

struct TMenuState {
  int selected = 0;        // the item of the bar
  bool boxOpen = false;    // its pull-down menu is open
  int boxSelected = -1;    // the item of the pull-down menu
  bool stayOpen = false;   // opened by a click or a hot key: Esc ends the loop at once
  bool operator==(const TMenuState&) const = default;
};

// Where a mouse event lies, as the views see it.
struct TMenuPointer {
  bool onBar = false;
  int barItem = -1;      // the bar's item under the pointer
  int boxItem = -1;      // the pull-down's item under the pointer
  bool inBox = false;    // anywhere on the pull-down menu, frame included
};

struct TMenuStep {
  TMenuState next;
  bool done = false;
  ushort command = 0;
};

// The state the loop starts in: item `selected`, its pull-down open or not.
TMenuState StartMenuState(const TMenu& menu, int selected, bool openBox);
TMenuStep NextMenuState(const TMenu& menu, const TMenuState& state, const TEvent& event, const TMenuPointer& pointer);

// The first item at or after `from` + `step` (going round) that is enabled; `from` when
// there is none.
int NextEnabled(const TMenu& menu, int from, int step);
// The enabled command item, in the menu or its pull-downs, bound to the key.
const TMenuItem* FindMenuKey(const TMenu& menu, ushort keyCode);
// The bar's item whose hot key the key is; -1 for none.
int TopLevelHot(const TMenu& menu, ushort keyCode, char32_t typed, bool plainAllowed);

}  // namespace tv
